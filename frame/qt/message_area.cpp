#include "message_area.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "text_1252.h"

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
  pendingCr_ = false;
  pendingText_.clear();
  Decode(text);
  setPlainText(pendingText_);
  pendingText_.clear();
}

void MessageArea::AppendBytes(std::string_view text) {
  if (text.empty()) return;
  bytes_.append(text);
  Decode(text);
  ScheduleShowPending();
}

void MessageArea::Decode(std::string_view text) {
  // As DisplayText decodes, but straight from the bytes into the pending text: a run appends
  // tens of thousands of entries, and every 1252 byte is one UTF-16 unit. CR LF, a lone CR and
  // a lone LF each make one line break, also when the CR ends one append and the LF begins the
  // next.
  const qsizetype start = pendingText_.size();
  pendingText_.resize(start + static_cast<qsizetype>(text.size()));
  QChar* const begin = pendingText_.data() + start;
  QChar* out = begin;
  for (const char c : text) {
    if (c == '\n') {
      if (!pendingCr_) *out++ = u'\n';
      pendingCr_ = false;
    } else if (c == '\r') {
      *out++ = u'\n';
      pendingCr_ = true;
    } else {
      *out++ = QChar(CodePointOf1252(c));
      pendingCr_ = false;
    }
  }
  pendingText_.resize(start + (out - begin));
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
  QTextCursor caret = textCursor();
  caret.movePosition(QTextCursor::End, QTextCursor::MoveAnchor);
  setTextCursor(caret);
  ensureCursorVisible();
  // The caret sits in the last line, which a line end leaves empty; show the bottom itself.
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace frame::qt
