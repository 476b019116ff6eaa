// The message area `Messaggio`: the log of a run. Read-only for the operator (text can be
// selected and copied), a vertical scroll bar always, long lines wrapped. It keeps the exact
// Windows-1252 bytes it was given, so the run reads back what it wrote, while the screen shows
// them decoded.
//
// Laying out one entry at a time costs the run far more than the conversion itself, so what is
// appended reaches the screen in batches: whenever the event loop runs (a notice is open, the
// run has ended) or someone calls ShowPending. The bytes are always complete at once.
//
// Every paragraph of a text document costs the toolkit as much to add as a whole pupil's
// checks, so a batch goes in as a few paragraphs of up to kLinesPerParagraph lines, the lines
// inside one parted by line separators (U+2028). The plain text and every copy turn them into
// line breaks, the screen breaks the line there; what the toolkit does by paragraph is done
// here by line as well: a triple click selects one line, and a selected line end shows as a
// selected paragraph end does.
#pragma once

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPoint>
#include <string>
#include <string_view>

#include "display_text.h"

namespace frame::qt {

class MessageArea final : public QPlainTextEdit {
 public:
  explicit MessageArea(QWidget* parent);

  const std::string& Bytes() const { return bytes_; }
  void SetBytes(std::string_view text);
  // Adds at the end without touching what is already shown: a run of tens of thousands of
  // entries costs the same per entry at its end as at its start.
  void AppendBytes(std::string_view text);
  // Caret after the last character, nothing selected, the end in view.
  void MoveCaretToEnd();
  // Brings the screen up to date with every append and caret move made so far.
  void ShowPending();

  // Large enough that adding paragraphs costs little beside the run, small enough that laying
  // out the few in view after each batch stays cheap (the toolkit lays out a paragraph whole).
  static constexpr int kLinesPerParagraph = 32;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void ScheduleShowPending();
  // Adds the pending text at the end as paragraphs of up to kLinesPerParagraph lines.
  void InsertPending();

  // The toolkit selects a whole paragraph on a triple click and extends the selection by
  // paragraphs while the button is held or with Shift and a click; here it is one line, and
  // by lines. Selects from the triple-clicked line to the line under the pointer, with the
  // area scrolled as it was before the toolkit handled the event.
  void SelectLinesTo(QPoint pointer, int scrolledTo);

  std::string bytes_;
  DisplayTextDecoder decoder_;
  QString pendingText_;
  // Lines in the last paragraph of the document, where the next batch begins.
  int linesInLastParagraph_ = 1;
  bool caretToEndPending_ = false;
  bool showScheduled_ = false;

  QElapsedTimer sinceDoubleClick_;
  QPoint doubleClickAt_;
  int tripleClickLineStart_ = -1;  // the line a triple click selected; -1 when none
  int tripleClickLineEnd_ = -1;    // after its line break
  bool pressOnSelection_ = false;  // the left button went down on the selection
};

}  // namespace frame::qt
