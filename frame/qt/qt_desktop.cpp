#include "qt_desktop.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include "display_text.h"

namespace frame::qt {
namespace {

// During a long run without notices the window is brought up to date a few times a second, so
// the operator sees it working; more often would cost the run time for nothing.
constexpr qint64 kRepaintIntervalMs = 250;

}  // namespace

QtDesktop::QtDesktop(ElaborazioneWindow& window, BoxShownHook onBoxShown)
    : window_(window), onBoxShown_(std::move(onBoxShown)) {
  sinceRepaint_.start();
}

std::string QtDesktop::MessageText() const {
  return window_.messageArea().Bytes();
}

void QtDesktop::SetMessageText(std::string_view text) {
  window_.messageArea().SetBytes(text);
}

void QtDesktop::AppendMessageText(std::string_view text) {
  window_.messageArea().AppendBytes(text);
}

void QtDesktop::MoveCaretToEnd() {
  window_.messageArea().MoveCaretToEnd();
  // The run holds the event loop, so nothing is painted unless asked for here (the boxes and
  // the end of the run paint through the event loop anyway). Input is not processed: the
  // window takes none while the run works.
  if (window_.isVisible() && sinceRepaint_.elapsed() >= kRepaintIntervalMs) {
    window_.messageArea().ShowPending();
    window_.repaint();
    sinceRepaint_.restart();
  }
}

bool QtDesktop::ButtonEnabled() const {
  return window_.continueButton().isEnabled();
}

void QtDesktop::SetButtonEnabled(bool enabled) {
  // The run has ended (or not begun): the message area is shown complete.
  window_.messageArea().ShowPending();
  if (!enabled) {
    window_.continueButton().setEnabled(false);
    return;
  }
  // Keys and clicks the operator made while the run worked are dropped first: they must not
  // press "Continua" the moment it is enabled.
  window_.AcceptInput();
}

void QtDesktop::ShowMessageBox(std::string_view text, std::string_view title) {
  ShowBox(text, title, false);
}

bool QtDesktop::ShowRecordNotice(std::string_view text) {
  return ShowBox(text, kNoticeTitle, true);
}

bool QtDesktop::ShowBox(std::string_view text, std::string_view title, bool stopBox) {
  // While the run waits, the operator sees every entry up to this record, the newest in view.
  window_.messageArea().ShowPending();
  // Before the window is shown (the missing export) the box stands alone.
  QWidget* parent = window_.isVisible() ? &window_ : nullptr;
  QMessageBox box(QMessageBox::Critical, DisplayText(title),
                  WithBreakOpportunities(DisplayText(text)), QMessageBox::Ok, parent);
  // Pupil names and file names are shown as they are, never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  // Unticked at every notice; OK, Enter or Escape confirms the notice with the box as it is.
  // The box owns the check box.
  if (stopBox) box.setCheckBox(new QCheckBox(DisplayText(kStopNoticesText)));
  if (onBoxShown_) {
    QTimer::singleShot(0, &box, [this, &box] { onBoxShown_(box); });
  }
  box.exec();
  sinceRepaint_.restart();
  return stopBox && box.checkBox() != nullptr && box.checkBox()->isChecked();
}

void QtDesktop::SetClipboardText(std::string_view text) {
  // The platform puts in its own line ends when another program asks for the text.
  QGuiApplication::clipboard()->setText(DisplayText(text), QClipboard::Clipboard);
}

void QtDesktop::Close() {
  window_.close();
}

BoxShownHook ConfirmEveryBox() {
  return [](QMessageBox& box) {
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->click();
  };
}

}  // namespace frame::qt
