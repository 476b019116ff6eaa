// The terminal desktop's streams seen write by write: what each write call carries, and what
// had been written when the program read standard input.
#include "console_desktop.h"

#include <gtest/gtest.h>

#include <stdio.h>  // fopencookie

#include <cstdio>
#include <string>
#include <vector>

#include "record_notice.h"
#include "run_harness.h"

namespace frame {
namespace {

// Every write call any of the streams received, in order, and what the program had been told
// by then when it read its input.
struct StreamLog {
  struct Write {
    char stream;  // 'o' standard output, 'e' standard error
    std::string bytes;
  };
  std::vector<Write> writes;
  std::vector<std::string> seenAtRead;

  std::string Text(char stream) const {
    std::string text;
    for (const Write& write : writes) {
      if (write.stream == stream) text += write.bytes;
    }
    return text;
  }
  std::size_t Count(char stream) const {
    std::size_t count = 0;
    for (const Write& write : writes) count += write.stream == stream ? 1 : 0;
    return count;
  }
  // Both streams as one would see them on the same terminal.
  std::string Interleaved() const {
    std::string text;
    for (const Write& write : writes) text += write.bytes;
    return text;
  }
};

struct Cookie {
  StreamLog* log;
  char stream;
  std::string input;  // what the operator types, for the input stream
  std::size_t inputRead = 0;
};

ssize_t WriteToLog(void* cookie, const char* data, std::size_t size) {
  auto* c = static_cast<Cookie*>(cookie);
  c->log->writes.push_back({c->stream, std::string(data, size)});
  return static_cast<ssize_t>(size);
}

ssize_t ReadInput(void* cookie, char* data, std::size_t size) {
  auto* c = static_cast<Cookie*>(cookie);
  c->log->seenAtRead.push_back(c->log->Interleaved());
  // One line per read, as a terminal gives it.
  std::size_t n = 0;
  while (n < size && c->inputRead < c->input.size()) {
    const char k = c->input[c->inputRead++];
    data[n++] = k;
    if (k == '\n') break;
  }
  return static_cast<ssize_t>(n);
}

// Standard output, error and input of one desktop, all unbuffered like standard error, so
// every write call of the desktop reaches the log as it is.
class Streams {
 public:
  explicit Streams(std::string input = "")
      : outCookie_{&log, 'o', {}}, errCookie_{&log, 'e', {}}, inCookie_{&log, 'i', input} {
    out_ = ::fopencookie(&outCookie_, "w", {nullptr, WriteToLog, nullptr, nullptr});
    err_ = ::fopencookie(&errCookie_, "w", {nullptr, WriteToLog, nullptr, nullptr});
    in_ = ::fopencookie(&inCookie_, "r", {ReadInput, nullptr, nullptr, nullptr});
    for (std::FILE* stream : {out_, err_, in_}) std::setvbuf(stream, nullptr, _IONBF, 0);
  }
  ~Streams() {
    for (std::FILE* stream : {out_, err_, in_}) std::fclose(stream);
  }
  Streams(const Streams&) = delete;
  Streams& operator=(const Streams&) = delete;

  ConsoleDesktop::Options Options(bool waitAtNotices, bool interactive) const {
    ConsoleDesktop::Options options;
    options.out = out_;
    options.err = err_;
    options.in = in_;
    options.waitAtNotices = waitAtNotices;
    options.interactive = interactive;
    return options;
  }

  StreamLog log;

 private:
  Cookie outCookie_;
  Cookie errCookie_;
  Cookie inCookie_;
  std::FILE* out_;
  std::FILE* err_;
  std::FILE* in_;
};

// A record's notice and entry on the terminal, as a run shows them.
void Report(Desktop& desktop, std::string_view heading, std::string_view label,
            std::string_view messages) {
  testing::ShowingRun run(desktop);
  ReportRecord(run.run, heading, label, messages);
}

const std::string kNoticeOnStderr = "ATTENZIONE!\nAlunno B\r\n\r\nVoto assente.\n\n";

void ReportTwoPupils(Desktop& desktop) {
  Report(desktop, "Alunno A", "A", "");
  Report(desktop, "Alunno B", "B", "Voto assente.");
}

TEST(ConsoleDesktop, WithNobodyWaitingTheStreamsAreWrittenInBlocksWithTheSameBytes) {
  Streams streams;
  std::string out;
  std::string err;
  {
    ConsoleDesktop desktop(streams.Options(false, false));
    for (int i = 0; i < 5000; ++i) {
      Report(desktop, "Alunno B\xC8", "B\xC8", "Voto assente.");
      out += "Alunno B\xC3\x88\r\nVoto assente.\r\n";
      err += "ATTENZIONE!\nAlunno B\xC3\x88\r\n\r\nVoto assente.\n\n";
    }
  }
  EXPECT_EQ(streams.log.Text('o'), out);
  EXPECT_EQ(streams.log.Text('e'), err);
  // 5000 notices and entries: a handful of writes each, not one per notice.
  EXPECT_LT(streams.log.Count('e'), 10u);
  EXPECT_LT(streams.log.Count('o'), 10u);
}

// The message area's text is kept as printed; the copy to the clipboard says that the terminal
// has none, and emptying the area prints nothing.
TEST(ConsoleDesktop, KeepsTheMessageTextAsPrinted) {
  Streams streams;
  {
    ConsoleDesktop desktop(streams.Options(false, false));
    desktop.SetMessageText("");
    ReportTwoPupils(desktop);
    desktop.CopyMessageTextToClipboard();
    EXPECT_EQ(desktop.MessageText(), "Alunno A\r\nAlunno B\r\nVoto assente.\r\n");
    desktop.SetMessageText("");
    desktop.AppendMessageText("Fine.\r\n");
    EXPECT_EQ(desktop.MessageText(), "Fine.\r\n");
  }
  EXPECT_EQ(streams.log.Text('o') + "|" + streams.log.Text('e'),
            "Alunno A\r\nAlunno B\r\nVoto assente.\r\nFine.\r\n|" + kNoticeOnStderr +
                "Appunti non disponibili nel terminale: l'elenco degli alunni non \xC3\xA8 stato "
                "copiato negli appunti.\n");
}

TEST(ConsoleDesktop, EverythingHeldBackGoesOutBeforeTheWaitForEnter) {
  Streams streams("\n");
  {
    ConsoleDesktop desktop(streams.Options(true, false));
    ReportTwoPupils(desktop);
  }
  ASSERT_EQ(streams.log.seenAtRead.size(), 1u);
  const std::string& seen = streams.log.seenAtRead[0];
  EXPECT_NE(seen.find("Alunno A\r\n"), std::string::npos) << seen;
  EXPECT_NE(seen.find(kNoticeOnStderr + "Premi Invio per continuare..."), std::string::npos)
      << seen;
  EXPECT_EQ(streams.log.Text('o'), "Alunno A\r\nAlunno B\r\nVoto assente.\r\n");
}

TEST(ConsoleDesktop, AnErrorBoxFollowsTheNoticesHeldBackAndGoesOutAtOnce) {
  Streams streams;
  ConsoleDesktop desktop(streams.Options(false, false));
  ReportTwoPupils(desktop);
  desktop.ShowMessageBox("Il file non si apre.", "exam_results");
  // Before Close or the end of the desktop: a failure may be the last thing the run does.
  EXPECT_EQ(streams.log.Text('e'), kNoticeOnStderr + "exam_results\nIl file non si apre.\n");
  EXPECT_EQ(streams.log.Text('o'), "Alunno A\r\nAlunno B\r\nVoto assente.\r\n");
}

TEST(ConsoleDesktop, OnATerminalBothStreamsKeepTheOrderOfTheRun) {
  Streams streams;
  {
    ConsoleDesktop desktop(streams.Options(false, true));
    ReportTwoPupils(desktop);
    Report(desktop, "Alunno C", "C", "");
    desktop.SetClipboardText("ignored");
    AppendEntry(desktop, "Fine.");
  }
  EXPECT_EQ(streams.log.Interleaved(),
            "Alunno A\r\n" + kNoticeOnStderr +
                "Alunno B\r\nVoto assente.\r\nAlunno C\r\n"
                "Appunti non disponibili nel terminale: l'elenco degli alunni non \xC3\xA8 stato "
                "copiato negli appunti.\nFine.");
}

}  // namespace
}  // namespace frame
