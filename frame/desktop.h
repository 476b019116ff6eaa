// The desktop seam: every operation a run may use on its window and on the desktop, and no
// other. The Qt window, the terminal and the tests' recording desktop implement it. Texts
// cross the seam as Windows-1252 bytes, exactly as they stand in the message area.
#pragma once

#include <string>
#include <string_view>

namespace frame {

// The title of a record's notice.
inline constexpr std::string_view kNoticeTitle = "ATTENZIONE!";
// The check box of a record's notice in the window, unticked when the notice opens.
inline constexpr std::string_view kStopNoticesText =
    "Non mostrare pi\xF9 gli avvisi in questa elaborazione";

class Desktop {
 public:
  virtual ~Desktop() = default;

  // The whole text of the message area, and setting it.
  virtual std::string MessageText() const = 0;
  virtual void SetMessageText(std::string_view text) = 0;
  // Adds text at the end of the message area. Same result as setting the whole text to the old
  // text followed by the new one; implementations override it to keep appending cheap.
  virtual void AppendMessageText(std::string_view text) {
    SetMessageText(MessageText() + std::string(text));
  }
  // Places the caret after the last character, scrolling the newest entry into view.
  virtual void MoveCaretToEnd() = 0;

  // The button "Continua".
  virtual bool ButtonEnabled() const = 0;
  virtual void SetButtonEnabled(bool enabled) = 0;

  // A modal message box with the error icon and one OK button; returns when it is closed.
  virtual void ShowMessageBox(std::string_view text, std::string_view title) = 0;
  // The modal notice of a record: the box above titled "ATTENZIONE!", which in the window also
  // offers the check box kStopNoticesText. True when the operator ticked it and confirmed: she
  // wants no further notice in this run. The terminal has no such box.
  virtual bool ShowRecordNotice(std::string_view text) {
    ShowMessageBox(text, kNoticeTitle);
    return false;
  }

  // The box that tells the operator a completed run left no document, shown before "Continua"
  // is enabled: the last line of a long message area is easily missed. A terminal has its exit
  // status for that and shows nothing more.
  virtual void ShowNoDocumentBox(std::string_view text, std::string_view title) {
    ShowMessageBox(text, title);
  }

  // Puts a text on the system clipboard as plain text.
  virtual void SetClipboardText(std::string_view text) = 0;
  // Puts the whole text of the message area on the system clipboard as plain text.
  virtual void CopyMessageTextToClipboard() { SetClipboardText(MessageText()); }

  // Closes the window; the program then ends.
  virtual void Close() = 0;
};

}  // namespace frame
