#include "elaborazione_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPainter>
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

// "Continua" with the dotted focus rectangle inside it while it has the focus: the toolkit's
// own style draws focus and default alike, so the operator could not tell that Enter and Space
// press it.
class ContinueButton final : public QPushButton {
 public:
  explicit ContinueButton(QWidget* parent) : QPushButton(QStringLiteral("Continua"), parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPushButton::paintEvent(event);
    if (!hasFocus() || !isEnabled()) return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(4, 4, -5, -5));
  }
};

}  // namespace

ElaborazioneWindow::ElaborazioneWindow(const ProgramDescription& program)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      messageArea_(new MessageArea(this)),
      continueButton_(new ContinueButton(this)) {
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
  // The toolkit's menu of the message area, with the save entries after its own.
  messageArea_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(messageArea_, &QWidget::customContextMenuRequested, this, [this](QPoint position) {
    QMenu* menu = CreateMessageMenu(position);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(messageArea_->viewport()->mapToGlobal(position));
  });
  // Every event passes here first, also those the toolkit sends to the message area's
  // viewport and scroll bar, so that nothing reaches the window while it takes no input.
  QCoreApplication::instance()->installEventFilter(this);
}

ElaborazioneWindow::~ElaborazioneWindow() {
  QCoreApplication::instance()->removeEventFilter(this);
}

QMenu* ElaborazioneWindow::CreateMessageMenu(QPoint position) {
  QMenu* menu = messageArea_->createStandardContextMenu(position);
  menu->addSeparator();
  const bool ready = listsReady && listsReady();
  for (const ListKind kind : {ListKind::kWhole, ListKind::kProblems}) {
    QAction* save = menu->addAction(DisplayText(ListMenuText(kind)));
    save->setEnabled(ready);
    // Queued: the save dialog opens once the menu has closed.
    connect(
        save, &QAction::triggered, this,
        [this, kind] {
          if (onSaveList) onSaveList(kind);
        },
        Qt::QueuedConnection);
  }
  return menu;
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
  sinceInputTaken_.start();
  continueButton_->setEnabled(true);
  continueButton_->setDefault(true);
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
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    // Enter or Space held through the last notice repeats; only a new press may end the
    // program. Repeats are noted even while the window takes no input: a key held since then
    // still repeats afterwards.
    if (IsRepeatedPress(*static_cast<const QKeyEvent*>(event))) return true;
  }
  if (!takesInput_ || sinceInputTaken_.elapsed() < inputSettleMs) return true;
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (IsEnter(*key)) {
      // "Continua" is the default button, wherever the focus is.
      if (continueButton_->isEnabled()) continueButton_->click();
      return true;
    }
  }
  return false;
}

bool ElaborazioneWindow::IsRepeatedPress(const QKeyEvent& key) {
  if (!IsEnter(key) && key.key() != Qt::Key_Space) return false;
  if (key.type() == QEvent::KeyRelease) {
    lastRelease_[key.key()] = key.timestamp();
    return false;
  }
  if (key.isAutoRepeat()) return true;
  // The window system repeats a held key as a release and a press at the same instant; the
  // toolkit marks such a press as a repeat only when both are already queued together, which
  // a busy program cannot count on. No hand releases and presses a key within a millisecond.
  const auto released = lastRelease_.find(key.key());
  return key.timestamp() != 0 && released != lastRelease_.end() &&
         released->second == key.timestamp();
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
