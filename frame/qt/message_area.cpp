#include "message_area.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

namespace frame::qt {

MessageArea::MessageArea(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("Messaggio");
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // A name or a code longer than the area still wraps rather than hiding under the edge.
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // The log only grows; keeping an undo history of it would double its memory for nothing.
  setUndoRedoEnabled(false);
}

void MessageArea::SetBytes(std::string_view text) {
  bytes_.assign(text);
  pendingText_.clear();
  decoder_.Reset();
  setPlainText(decoder_.Decode(text));
}

void MessageArea::AppendBytes(std::string_view text) {
  if (text.empty()) return;
  bytes_.append(text);
  decoder_.DecodeAppend(text, pendingText_);
  ScheduleShowPending();
}

void MessageArea::MoveCaretToEnd() {
  caretToEndPending_ = true;
  ScheduleShowPending();
}

void MessageArea::ScheduleShowPending() {
  if (showScheduled_) return;
  showScheduled_ = true;
  QTimer::singleShot(0, this, [this] { ShowPending(); });
}

void MessageArea::ShowPending() {
  showScheduled_ = false;
  if (!pendingText_.isEmpty()) {
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(pendingText_);
    pendingText_.clear();
  }
  if (!caretToEndPending_) return;
  caretToEndPending_ = false;
  moveCursor(QTextCursor::End);
  // The caret sits in the last line, which a line end leaves empty; show the bottom itself.
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace frame::qt
