#include "elaborazione_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QScreen>

#include "converter_icon.h"
#include "display_text.h"

namespace frame::qt {
namespace {

// What the operator does with keyboard, mouse, wheel or touch.
bool IsOperatorInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::InputMethod:
      return true;
    default:
      return false;
  }
}

bool IsEnter(const QKeyEvent& key) {
  return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

}  // namespace

ElaborazioneWindow::ElaborazioneWindow(const ProgramDescription& program)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      messageArea_(new MessageArea(this)),
      continueButton_(new QPushButton(QStringLiteral("Continua"), this)) {
  setObjectName("Elaborazione");
  setWindowTitle(DisplayText(program.caption));
  setWindowIcon(ConverterIcon(program.name));
  // Sizes are device-independent pixels: at 96 dpi they are the screen's own pixels, on a
  // high-density screen Qt scales the whole window and its fonts alike.
  setFixedSize(program.clientWidth, kClientHeight);
  messageArea_->setGeometry(kMessageLeft, kMessageTop, program.messageWidth, kMessageHeight);
  continueButton_->setObjectName("Avanti");
  continueButton_->setGeometry(program.buttonLeft, kButtonTop, kButtonWidth, kButtonHeight);
  // Enter is handled by the window for the whole of it (see eventFilter), not by the button.
  continueButton_->setAutoDefault(false);
  connect(continueButton_, &QPushButton::clicked, this, [this] {
    if (onContinue) onContinue();
  });
  // Every event passes here first, also those the toolkit sends to the message area's
  // viewport and scroll bar, so that nothing reaches the window while it takes no input.
  QCoreApplication::instance()->installEventFilter(this);
}

ElaborazioneWindow::~ElaborazioneWindow() {
  QCoreApplication::instance()->removeEventFilter(this);
}

void ElaborazioneWindow::ShowCentred() {
  CentreOnScreen();
  show();
  // Without a window manager the frame is known now; with one, only once the manager has
  // framed the window (see event).
  CentreOnScreen();
}

void ElaborazioneWindow::CentreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect placed = frameGeometry();
  centredFrame_ = placed.size();
  placed.moveCenter(screen->availableGeometry().center());
  move(placed.topLeft());
}

void ElaborazioneWindow::AcceptInput() {
  if (takesInput_) return;
  // A round trip to the window system brings in every key and click the operator made up to
  // now; processing them here, while the window still takes no input, drops them. A request
  // to close the window made during the run is refused the same way (mayClose).
  QGuiApplication::sync();
  QCoreApplication::processEvents();
  takesInput_ = true;
  continueButton_->setEnabled(true);
  continueButton_->setDefault(true);
  // The focus mark is drawn only after a focus change made with the keyboard.
  setAttribute(Qt::WA_KeyboardFocusChange);
  continueButton_->setFocus(Qt::OtherFocusReason);
  // The last notice has just closed: the keyboard belongs to the window again (a window
  // manager gives it back by itself; without one nobody else would).
  if (!isActiveWindow()) activateWindow();
}

bool ElaborazioneWindow::Concerns(QObject* watched) const {
  if (!watched->isWidgetType()) return false;
  const auto* widget = static_cast<const QWidget*>(watched);
  // isAncestorOf stops at windows: the notices, although children of this window, are not
  // part of it.
  return widget == this || isAncestorOf(widget);
}

bool ElaborazioneWindow::eventFilter(QObject* watched, QEvent* event) {
  if (!IsOperatorInput(event->type()) || !Concerns(watched)) return false;
  if (!takesInput_) return true;
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (IsEnter(*key)) {
      // "Continua" is the default button, wherever the focus is. A held key repeats: Enter
      // held through the last notice must not end the program, only a new press does.
      if (!key->isAutoRepeat() && continueButton_->isEnabled()) continueButton_->click();
      return true;
    }
  }
  return false;
}

bool ElaborazioneWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::WindowActivate:
      // A window manager frames the window after it is shown, and moves it into the frame;
      // a title bar makes the frame taller, so the window is centred again with it.
      if (isVisible() && frameGeometry().size() != centredFrame_) CentreOnScreen();
      break;
    default:
      break;
  }
  if (event->type() == QEvent::WindowActivate && onActivated) {
    // The run that an activation may start shows modal boxes; it must not nest inside the
    // toolkit's own handling of the activation, so it starts once that is over.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (onActivated) onActivated();
        },
        Qt::QueuedConnection);
  }
  return QWidget::event(event);
}

void ElaborazioneWindow::closeEvent(QCloseEvent* event) {
  if (mayClose && !mayClose()) {
    event->ignore();
    return;
  }
  event->accept();
  if (onClosed) onClosed();
}

}  // namespace frame::qt
