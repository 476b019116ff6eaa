#include "elaborazione_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>

#include "converter_icon.h"
#include "display_text.h"

namespace frame::qt {

ElaborazioneWindow::ElaborazioneWindow(const ProgramDescription& program)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      messageArea_(new MessageArea(this)),
      continueButton_(new QPushButton(QStringLiteral("Continua"), this)) {
  setObjectName("Elaborazione");
  setWindowTitle(DisplayText(program.caption));
  setWindowIcon(ConverterIcon());
  // Sizes are device-independent pixels: at 96 dpi they are the screen's own pixels, on a
  // high-density screen Qt scales the whole window and its fonts alike.
  setFixedSize(program.clientWidth, kClientHeight);
  messageArea_->setGeometry(kMessageLeft, kMessageTop, program.messageWidth, kMessageHeight);
  continueButton_->setObjectName("Avanti");
  continueButton_->setGeometry(program.buttonLeft, kButtonTop, kButtonWidth, kButtonHeight);
  connect(continueButton_, &QPushButton::clicked, this, [this] {
    if (onContinue) onContinue();
  });
}

void ElaborazioneWindow::ShowCentred() {
  CentreOnScreen();
  show();
  // The frame the window system puts around the window is known once it is shown.
  CentreOnScreen();
}

void ElaborazioneWindow::CentreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect placed = frameGeometry();
  placed.moveCenter(screen->availableGeometry().center());
  move(placed.topLeft());
}

bool ElaborazioneWindow::event(QEvent* event) {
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
