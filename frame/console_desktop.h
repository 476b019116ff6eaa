// The desktop of the terminal mode. Standard output receives exactly the text appended to the
// message area, in UTF-8, but for the last sentence of the text that closes a run, which speaks
// of the window's button: the terminal says what it does instead, and ends it with a line end.
// Boxes go to standard error; the clipboard is not there.
//
// A run with tens of thousands of notices must not pay one system call per notice: both
// streams are written in blocks. What is held back always goes out, in its order, before the
// program waits for Enter, with an error box (which may be the last thing the run says), when
// the window closes and when the desktop ends. When standard output is a terminal a person
// reads along, so the two streams are also kept in the order the run wrote them.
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
  ConsoleDesktop(const ConsoleDesktop&) = delete;
  ConsoleDesktop& operator=(const ConsoleDesktop&) = delete;

  std::string MessageText() const override { return text_; }
  void SetMessageText(std::string_view text) override;
  void AppendMessageText(std::string_view text) override;
  void MoveCaretToEnd() override;
  bool ButtonEnabled() const override { return buttonEnabled_; }
  void SetButtonEnabled(bool enabled) override { buttonEnabled_ = enabled; }
  void ShowMessageBox(std::string_view text, std::string_view title) override;
  void ShowNoDocumentBox(std::string_view, std::string_view) override {}
  void SetClipboardText(std::string_view text) override;
  void CopyMessageTextToClipboard() override;
  void Close() override;

  // The end of a run that completed: where the terminal waits at notices, it waits for Enter
  // here too, as the window waits for "Continua"; otherwise it ends at once.
  void AwaitEnd();

 private:
  // The bytes of one stream not yet handed to it.
  struct Pending {
    std::FILE* stream;
    std::string bytes;
  };

  // Adds 1252 text to a stream's pending bytes, in UTF-8. On a terminal the other stream's
  // pending bytes go out first, so the two stay in order.
  void Print(Pending& to, std::string_view text1252);
  void Send(Pending& pending);
  void SendAll();

  Options options_;
  Pending out_;
  Pending err_;
  std::string text_;  // the message area's text
  bool buttonEnabled_ = false;
};

}  // namespace frame
