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

  // The text is kept here as well, byte for byte: reading it back never goes through the
  // control, and appending costs the new text only.
  std::string MessageText() const override { return text_; }
  void SetMessageText(std::string_view text) override;
  void AppendMessageText(std::string_view text) override;
  void MoveCaretToEnd() override;
  bool ButtonEnabled() const override;
  void SetButtonEnabled(bool enabled) override;
  void ShowMessageBox(std::string_view text, std::string_view title) override;
  void SetClipboardText(std::string_view text) override;
  void Close() override;

 private:
  void KeepScreenCurrent();

  ElaborazioneWindow& window_;
  std::string programName_;
  std::string text_;
  ULONGLONG lastRepaint_ = 0;
};

}  // namespace frame::win32
