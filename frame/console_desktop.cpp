#include "console_desktop.h"

#include "record_notice.h"
#include "text_1252.h"

namespace frame {

ConsoleDesktop::ConsoleDesktop(Options options) : options_(options) {}

ConsoleDesktop::~ConsoleDesktop() {
  std::fflush(options_.out);
}

void ConsoleDesktop::Print(std::FILE* stream, std::string_view text1252) {
  PrintUtf8(stream, Utf8From1252(text1252));
}

void ConsoleDesktop::PrintUtf8(std::FILE* stream, const std::string& utf8) {
  // A closed or full terminal must not stop the run: what it cannot take is dropped.
  if (!utf8.empty()) (void)std::fwrite(utf8.data(), 1, utf8.size(), stream);
}

void ConsoleDesktop::SetMessageText(std::string_view text) {
  // The terminal cannot take back what it has printed: a text that extends the one shown
  // prints its new end; any other replaces the kept text only (the run empties the area
  // before anything is shown).
  if (text.size() >= text_.size() && text.substr(0, text_.size()) == text_) {
    Print(options_.out, text.substr(text_.size()));
  }
  text_.assign(text);
}

void ConsoleDesktop::AppendMessageText(std::string_view text) {
  text_.append(text);
  Print(options_.out, text);
}

void ConsoleDesktop::MoveCaretToEnd() {}

void ConsoleDesktop::ShowMessageBox(std::string_view text, std::string_view title) {
  // Standard error is unbuffered: the whole box goes out in one write. What the message area
  // holds so far is shown first when a person is reading along.
  if (options_.interactive) std::fflush(options_.out);
  const bool notice = title == kNoticeTitle;
  std::string box = Utf8From1252(title) + "\n" + Utf8From1252(text) + "\n";
  if (notice) box += "\n";
  if (notice && options_.waitAtNotices) box += "Premi Invio per continuare...";
  PrintUtf8(options_.err, box);
  if (notice && options_.waitAtNotices) {
    int c = 0;
    while ((c = std::fgetc(options_.in)) != EOF && c != '\n') {
    }
  }
}

void ConsoleDesktop::SetClipboardText(std::string_view) {
  Print(options_.err,
        "Appunti non disponibili nel terminale: l'elenco degli alunni non \xE8 stato copiato "
        "negli appunti.\n");
  std::fflush(options_.err);
}

void ConsoleDesktop::Close() {
  std::fflush(options_.out);
}

}  // namespace frame
