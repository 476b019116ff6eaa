// The desktop of the terminal mode. Standard output receives exactly the text appended to the
// message area, as it is appended, in UTF-8; boxes go to standard error; the clipboard is not
// there.
#pragma once

#include <cstdio>
#include <string>

#include "desktop.h"

namespace frame {

class ConsoleDesktop final : public Desktop {
 public:
  struct Options {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    std::FILE* in = stdin;
    bool waitAtNotices = false;  // wait for Enter after each record notice
    bool interactive = false;    // output goes to a terminal a person reads as it comes
  };

  explicit ConsoleDesktop(Options options);
  ~ConsoleDesktop() override;

  std::string MessageText() const override { return text_; }
  void SetMessageText(std::string_view text) override;
  void AppendMessageText(std::string_view text) override;
  void MoveCaretToEnd() override;
  bool ButtonEnabled() const override { return buttonEnabled_; }
  void SetButtonEnabled(bool enabled) override { buttonEnabled_ = enabled; }
  void ShowMessageBox(std::string_view text, std::string_view title) override;
  void SetClipboardText(std::string_view text) override;
  void Close() override;

 private:
  void Print(std::FILE* stream, std::string_view text1252);
  void PrintUtf8(std::FILE* stream, const std::string& utf8);

  Options options_;
  std::string text_;
  bool buttonEnabled_ = false;
};

}  // namespace frame
