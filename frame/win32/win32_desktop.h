// The desktop seam on the native window: the message area and the button of `Elaborazione`,
// the modal message boxes and the system clipboard.
#pragma once

#include <windows.h>

#include <string>

#include "desktop.h"
#include "elaborazione_window.h"

namespace frame::win32 {

class Win32Desktop final : public Desktop {
 public:
  // programName titles a box that is given no title of its own.
  Win32Desktop(ElaborazioneWindow& window, std::string_view programName);

  // The text is kept here, byte for byte: reading it back never goes through the control.
  std::string MessageText() const override { return text_; }
  void SetMessageText(std::string_view text) override;
  void AppendMessageText(std::string_view text) override;
  void MoveCaretToEnd() override;
  bool ButtonEnabled() const override;
  void SetButtonEnabled(bool enabled) override;
  void ShowMessageBox(std::string_view text, std::string_view title) override;
  // The system's task dialog, which has a check box under its text; where the system has none,
  // the ordinary box without it.
  bool ShowRecordNotice(std::string_view text) override;
  void SetClipboardText(std::string_view text) override;
  void Close() override;

 private:
  // Hands the text not yet shown to the control in one piece, places the caret after the last
  // character and brings the window up to date.
  void ShowPendingText();
  // Places the caret after the shown text and repaints the window.
  void BringUpToDate();
  void PlaceCaretAtEnd();
  // Puts the text on the clipboard, asking again for a few seconds while another program holds
  // it; false when it could not.
  bool PutTextOnClipboard(std::string_view text);

  ElaborazioneWindow& window_;
  std::string programName_;
  std::string text_;
  std::size_t shownLength_ = 0;  // the start of text_ that the control shows
  ULONGLONG lastShown_ = 0;
};

}  // namespace frame::win32
