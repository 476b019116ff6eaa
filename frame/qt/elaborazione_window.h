// The window `Elaborazione`: the message area `Messaggio` and the button `Avanti` ("Continua")
// at the places every converter has them, a fixed size, no minimise or maximise box. The
// window only reports its events; what they do is decided by whoever runs it.
//
// The window takes no input from the operator until AcceptInput: keys and clicks made before
// (while the run works) are dropped, also those still queued when the run returns, so that a
// key pressed during a long run cannot end the program before the operator has read the
// message area. Its notices are windows of their own and take input as usual.
#pragma once

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QPoint>
#include <QPushButton>
#include <QSize>
#include <QWidget>
#include <functional>
#include <map>

#include "message_area.h"
#include "program_description.h"
#include "run_list.h"

namespace frame::qt {

class ElaborazioneWindow final : public QWidget {
 public:
  explicit ElaborazioneWindow(const ProgramDescription& program);
  ~ElaborazioneWindow() override;

  MessageArea& messageArea() { return *messageArea_; }
  QPushButton& continueButton() { return *continueButton_; }

  // Shows the window in the centre of the screen, frame included; placed again once the
  // window manager has put its frame around it.
  void ShowCentred();

  // Drops every input still on its way to the window (in the toolkit's queue or the window
  // system's), then takes input: "Continua" is enabled as the default button, with the focus
  // and its focus mark; Enter, keypad Enter, Space and a click press it.
  void AcceptInput();
  bool TakesInput() const { return takesInput_; }
  // For this long after AcceptInput keys and clicks are still dropped: a notice confirmed
  // with a double press (Space Space) is the last one, and the run then ends at once; the
  // second press belongs to the notice, not to "Continua".
  int inputSettleMs = kInputSettleMs;
  static constexpr int kInputSettleMs = 500;

  // The message area's context menu at `position` (the area's viewport coordinates): the
  // toolkit's own entries, then the two lists to save, greyed unless listsReady says yes. The
  // caller owns the menu.
  QMenu* CreateMessageMenu(QPoint position);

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
  // Whether the lists can be saved now (the run is complete); unset, they cannot.
  std::function<bool()> listsReady;
  // One of the message area's save entries chosen.
  std::function<void(ListKind)> onSaveList;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CentreOnScreen();
  bool Concerns(QObject* watched) const;
  bool IsRepeatedPress(const QKeyEvent& key);

  MessageArea* messageArea_;
  QPushButton* continueButton_;
  bool takesInput_ = false;
  QElapsedTimer sinceInputTaken_;
  QSize centredFrame_;                  // the frame size the window was last centred with
  std::map<int, quint64> lastRelease_;  // key -> time of its last release
};

}  // namespace frame::qt
