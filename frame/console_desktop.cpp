#include "console_desktop.h"

#include <algorithm>

#include "document_files.h"
#include "record_notice.h"
#include "text_1252.h"

namespace frame {
namespace {

// Large enough that a run of 100,000 records makes a few hundred writes, small enough that
// the memory it holds does not count.
constexpr std::size_t kBlock = 64 * 1024;

constexpr std::string_view kWaitPrompt = "Premi Invio per continuare...";
// In place of kContinueSentence: the terminal either waits for Enter at the end or ends.
constexpr std::string_view kEnterToEnd = "Premi Invio per terminare.";
constexpr std::string_view kNothingToPress = "Elaborazione terminata.";

// Reads standard input up to the end of a line (Enter) or of the input.
void WaitForEnter(std::FILE* in) {
  int c = 0;
  while ((c = std::fgetc(in)) != EOF && c != '\n') {
  }
}

}  // namespace

ConsoleDesktop::ConsoleDesktop(Options options)
    : options_(options), out_{options.out, {}}, err_{options.err, {}} {}

ConsoleDesktop::~ConsoleDesktop() {
  SendAll();
}

void ConsoleDesktop::Print(Pending& to, std::string_view text1252) {
  if (text1252.empty()) return;
  Pending& other = &to == &out_ ? err_ : out_;
  if (options_.interactive) Send(other);
  AppendUtf8From1252(to.bytes, text1252);
  if (to.bytes.size() >= kBlock) Send(to);
}

void ConsoleDesktop::Send(Pending& pending) {
  // A closed or full terminal must not stop the run: what it cannot take is dropped.
  if (pending.bytes.empty()) return;
  (void)std::fwrite(pending.bytes.data(), 1, pending.bytes.size(), pending.stream);
  (void)std::fflush(pending.stream);
  pending.bytes.clear();
}

void ConsoleDesktop::SendAll() {
  // On a terminal at most one of the two holds bytes; elsewhere their order does not show.
  Send(out_);
  Send(err_);
}

void ConsoleDesktop::SetMessageText(std::string_view text) {
  // The terminal cannot take back what it has printed: a text that extends the one shown
  // prints its new end; any other replaces the kept text only (the run empties the area
  // before anything is shown).
  if (text.substr(0, text_.size()) == text_) Print(out_, text.substr(text_.size()));
  text_.assign(text);
}

void ConsoleDesktop::AppendMessageText(std::string_view text) {
  text_.append(text);
  if (text.ends_with(kContinueSentence)) {
    Print(out_, text.substr(0, text.size() - kContinueSentence.size()));
    Print(out_, options_.waitAtNotices ? kEnterToEnd : kNothingToPress);
    Print(out_, kLineEnd);
    return;
  }
  Print(out_, text);
}

void ConsoleDesktop::AwaitEnd() {
  SendAll();
  if (options_.waitAtNotices) WaitForEnter(options_.in);
}

void ConsoleDesktop::MoveCaretToEnd() {}

void ConsoleDesktop::ShowMessageBox(std::string_view text, std::string_view title) {
  // What the message area holds so far is shown first when a person is reading along; the box
  // itself is one piece of standard error.
  if (options_.interactive) Send(out_);
  const bool notice = title == kNoticeTitle;
  const bool wait = notice && options_.waitAtNotices;
  std::string& bytes = err_.bytes;
  AppendUtf8From1252(bytes, title);
  bytes += '\n';
  AppendUtf8From1252(bytes, text);
  bytes.append(notice ? "\n\n" : "\n");
  if (wait) AppendUtf8From1252(bytes, kWaitPrompt);
  // A notice nobody waits for stays with the next ones, until a block is full. Anything else
  // goes out now: before the wait, or as an error box that may end the run.
  if (notice && !wait) {
    if (bytes.size() >= kBlock) Send(err_);
    return;
  }
  SendAll();
  if (wait) WaitForEnter(options_.in);
}

void ConsoleDesktop::CopyMessageTextToClipboard() {
  SetClipboardText({});
}

void ConsoleDesktop::SetClipboardText(std::string_view) {
  Print(err_,
        "Appunti non disponibili nel terminale: l'elenco degli alunni non \xE8 stato copiato "
        "negli appunti.\n");
}

void ConsoleDesktop::Close() {
  SendAll();
}

}  // namespace frame
