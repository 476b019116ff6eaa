// The desktop seam on the real window: the message area and the button of `Elaborazione`, the
// modal message boxes, the system clipboard.
#pragma once

#include <QElapsedTimer>
#include <QMessageBox>
#include <functional>

#include "desktop.h"
#include "elaborazione_window.h"

namespace frame::qt {

// Called with each message box once it is open, on the window's thread, inside the box's own
// event loop; it may close the box. Used by tests and by the unattended runs.
using BoxShownHook = std::function<void(QMessageBox& box)>;

class QtDesktop final : public Desktop {
 public:
  QtDesktop(ElaborazioneWindow& window, BoxShownHook onBoxShown = {});

  std::string MessageText() const override;
  void SetMessageText(std::string_view text) override;
  void AppendMessageText(std::string_view text) override;
  void MoveCaretToEnd() override;
  bool ButtonEnabled() const override;
  void SetButtonEnabled(bool enabled) override;
  void ShowMessageBox(std::string_view text, std::string_view title) override;
  bool ShowRecordNotice(std::string_view text) override;
  void SetClipboardText(std::string_view text) override;
  void Close() override;

 private:
  // The box of ShowMessageBox; with the notices' check box when stopBox. True when the box was
  // there and ticked.
  bool ShowBox(std::string_view text, std::string_view title, bool stopBox);

  ElaborazioneWindow& window_;
  BoxShownHook onBoxShown_;
  QElapsedTimer sinceRepaint_;
};

// A hook that presses OK on every box as soon as it is open.
BoxShownHook ConfirmEveryBox();

}  // namespace frame::qt
