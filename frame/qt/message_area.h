// The message area `Messaggio`: the log of a run. Read-only for the operator (text can be
// selected and copied), a vertical scroll bar always, long lines wrapped. It keeps the exact
// Windows-1252 bytes it was given, so the run reads back what it wrote, while the screen shows
// them decoded.
#pragma once

#include <QPlainTextEdit>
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

 private:
  std::string bytes_;
  DisplayTextDecoder decoder_;
};

}  // namespace frame::qt
