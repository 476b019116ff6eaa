#include "message_area.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace frame::qt {
namespace {

constexpr QChar kLineSeparator(QChar::LineSeparator);

struct Line {
  int start;  // its first character
  int end;    // after its line break, or the end of the document for the last line
};

// The line that holds a caret position: within a paragraph, lines are parted by line separators.
Line LineAt(const QTextDocument& document, int position) {
  const QTextBlock block = document.findBlock(position);
  const QString text = block.text();
  const int at = position - block.position();
  int start = at;
  while (start > 0 && text[start - 1] != kLineSeparator) --start;
  int end = at;
  while (end < text.size() && text[end] != kLineSeparator) ++end;
  const int lastPosition = document.characterCount() - 1;
  return {block.position() + start, std::min(block.position() + end + 1, lastPosition)};
}

}  // namespace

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
  linesInLastParagraph_ = 1;  // one paragraph per line here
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
    InsertPending();
    pendingText_.clear();
  }
  if (!caretToEndPending_) return;
  caretToEndPending_ = false;
  // Scrolling the view, or bringing the caret into view, the toolkit lays out the paragraphs
  // from the top of the view down to two heights of it further, to scroll what is painted
  // already. The view jumps to the end first, without that: only the paragraphs it then shows
  // are laid out (the whole view is painted anew anyway).
  QScrollBar& bar = *verticalScrollBar();
  viewport()->setUpdatesEnabled(false);
  bar.setValue(bar.maximum());
  viewport()->setUpdatesEnabled(true);
  QTextCursor caret = textCursor();
  caret.movePosition(QTextCursor::End, QTextCursor::MoveAnchor);
  setTextCursor(caret);
  ensureCursorVisible();
  // The caret sits in the last line, which a line end leaves empty; show the bottom itself.
  bar.setValue(bar.maximum());
}

void MessageArea::InsertPending() {
  // A batch that ends in a line break ends its last paragraph too: the next batch starts a
  // paragraph of its own instead of making the toolkit lay out this one again.
  std::vector<int> paragraphLines;  // of every paragraph the batch ends
  QChar* const text = pendingText_.data();
  const qsizetype size = pendingText_.size();
  // From one line break to the next: the toolkit's search goes many characters at a time.
  for (qsizetype i = pendingText_.indexOf(u'\n'); i >= 0; i = pendingText_.indexOf(u'\n', i + 1)) {
    if (i + 1 < size && linesInLastParagraph_ < kLinesPerParagraph) {
      text[i] = kLineSeparator;
      ++linesInLastParagraph_;
    } else {
      paragraphLines.push_back(linesInLastParagraph_);
      linesInLastParagraph_ = 1;
    }
  }
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  const int firstParagraph = end.blockNumber();
  end.beginEditBlock();
  end.insertText(pendingText_);
  // Until the layout gets to a paragraph it counts it as one line, and the scroll bar goes by
  // that count: give it the lines the paragraph holds (as many as it shows, unless some wrap).
  QTextBlock paragraph = document()->findBlockByNumber(firstParagraph);
  for (const int lines : paragraphLines) {
    paragraph.setLineCount(lines);
    paragraph = paragraph.next();
  }
  paragraph.setLineCount(linesInLastParagraph_);
  end.endEditBlock();
}

void MessageArea::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  const QTextCursor cursor = textCursor();
  if (!cursor.hasSelection()) return;
  // A selection that runs past the end of a paragraph shows it with a narrow bar after the
  // paragraph's last line; a selected line separator gets the same bar, so that a selection
  // looks as it would with one paragraph per line.
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  QPainterPath bars;
  const QPointF offset = contentOffset();
  for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
    const QRectF bounds = blockBoundingGeometry(block).translated(offset);
    if (bounds.top() > event->rect().bottom()) break;
    if (block.position() + block.length() <= start || block.position() >= end) continue;
    const QString text = block.text();
    const QTextLayout& layout = *block.layout();
    for (int i = 0; i < layout.lineCount(); ++i) {
      const QTextLine line = layout.lineAt(i);
      const int last = line.textStart() + line.textLength() - 1;
      const int separator = block.position() + last;
      if (last < 0 || text[last] != kLineSeparator || separator < start || separator >= end) {
        continue;
      }
      const QRectF shown = line.naturalTextRect().translated(bounds.topLeft());
      bars.addRect(QRectF(shown.right(), shown.top(), shown.height() / 4, shown.height()));
    }
  }
  if (bars.isEmpty()) return;
  // Filled as the toolkit fills its selection, so that the bars meet the lines to the pixel.
  QPainter painter(viewport());
  painter.setPen(Qt::NoPen);
  painter.setBrush(
      palette().brush(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
  painter.drawPath(bars);
}

void MessageArea::mouseDoubleClickEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // A press soon after, near the same place, is a triple click (as the toolkit judges it).
  sinceDoubleClick_.start();
  doubleClickAt_ = event->position().toPoint();
}

void MessageArea::mousePressEvent(QMouseEvent* event) {
  const bool left = event->button() == Qt::LeftButton;
  const bool tripleClick = left && sinceDoubleClick_.isValid() &&
                           sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval() &&
                           (event->position().toPoint() - doubleClickAt_).manhattanLength() <
                               QApplication::startDragDistance();
  const QTextCursor before = textCursor();
  const int top = verticalScrollBar()->value();
  QPlainTextEdit::mousePressEvent(event);
  if (!left) return;
  pressOnSelection_ = false;
  if (tripleClick) {
    sinceDoubleClick_.invalidate();
    // The line of the word the double click selected.
    const Line line = LineAt(*document(), before.position());
    tripleClickLineStart_ = line.start;
    tripleClickLineEnd_ = line.end;
    SelectLinesTo(event->position().toPoint(), top);
  } else if (event->modifiers() == Qt::ShiftModifier) {
    if (tripleClickLineStart_ >= 0) SelectLinesTo(event->position().toPoint(), top);
  } else if (before.hasSelection() && textCursor() == before) {
    // A press on the selection may start dragging it away; the selection stays as it is.
    pressOnSelection_ = true;
  } else {
    // A plain click places the caret and ends the line by line selection.
    tripleClickLineStart_ = tripleClickLineEnd_ = -1;
  }
}

void MessageArea::mouseMoveEvent(QMouseEvent* event) {
  const int top = verticalScrollBar()->value();
  QPlainTextEdit::mouseMoveEvent(event);
  if (tripleClickLineStart_ >= 0 && !pressOnSelection_ &&
      event->buttons().testFlag(Qt::LeftButton)) {
    SelectLinesTo(event->position().toPoint(), top);
  }
}

void MessageArea::SelectLinesTo(QPoint pointer, int scrolledTo) {
  // Selecting with the mouse scrolls only when the pointer leaves the area (the toolkit,
  // selecting its paragraph, or the caret at the end of the selection would scroll too).
  verticalScrollBar()->setValue(scrolledTo);
  const int position = cursorForPosition(pointer).position();
  QTextCursor selection(document());
  if (position >= tripleClickLineStart_ && position <= tripleClickLineEnd_) {
    selection.setPosition(tripleClickLineStart_);
    selection.setPosition(tripleClickLineEnd_, QTextCursor::KeepAnchor);
  } else if (position < tripleClickLineStart_) {
    selection.setPosition(tripleClickLineEnd_);
    selection.setPosition(LineAt(*document(), position).start, QTextCursor::KeepAnchor);
  } else {
    selection.setPosition(tripleClickLineStart_);
    selection.setPosition(LineAt(*document(), position).end, QTextCursor::KeepAnchor);
  }
  setTextCursor(selection);
  verticalScrollBar()->setValue(scrolledTo);
}

}  // namespace frame::qt
