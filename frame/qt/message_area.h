// The message area `Messaggio`: the log of a run. Read-only for the operator (text can be
// selected and copied), a vertical scroll bar always, long lines wrapped. It keeps the exact
// Windows-1252 bytes it was given, so the run reads back what it wrote, while the screen shows
// them decoded, one paragraph per line.
//
// What is appended reaches the screen in batches: whenever the event loop runs (a notice is
// open, the run has ended) or someone calls ShowPending. The bytes are always complete at once.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <string>
#include <string_view>

#include "display_text.h"

namespace frame::qt {

class MessageArea final : public QPlainTextEdit {
 public:
  explicit MessageArea(QWidget* parent);

  const std::string& Bytes() const { return bytes_; }
  void SetBytes(std::string_view text);
  void AppendBytes(std::string_view text);
  // Caret after the last character, nothing selected, the end in view.
  void MoveCaretToEnd();
  // Brings the screen up to date with every append and caret move made so far.
  void ShowPending();

 private:
  void ScheduleShowPending();

  std::string bytes_;
  DisplayTextDecoder decoder_;
  QString pendingText_;
  bool caretToEndPending_ = false;
  bool showScheduled_ = false;
};

}  // namespace frame::qt
