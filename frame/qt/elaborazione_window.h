// The window `Elaborazione`: the message area `Messaggio` and the button `Avanti` ("Continua")
// at the places every converter has them, a fixed size, no minimise or maximise box. The
// window only reports its events; what they do is decided by whoever runs it.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <functional>

#include "message_area.h"
#include "program_description.h"

namespace frame::qt {

class ElaborazioneWindow final : public QWidget {
 public:
  explicit ElaborazioneWindow(const ProgramDescription& program);

  MessageArea& messageArea() { return *messageArea_; }
  QPushButton& continueButton() { return *continueButton_; }

  // Shows the window in the centre of the screen, frame included.
  void ShowCentred();

  // Each time the window becomes the active window; called from the event loop right after
  // the activation has been handled, never from inside it.
  std::function<void()> onActivated;
  // "Continua" clicked.
  std::function<void()> onContinue;
  // Asked at every request to close the window, by the program or by the operator; false
  // ignores the request.
  std::function<bool()> mayClose;
  // The window has closed.
  std::function<void()> onClosed;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CentreOnScreen();

  MessageArea* messageArea_;
  QPushButton* continueButton_;
};

}  // namespace frame::qt
