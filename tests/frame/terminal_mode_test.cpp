// The sample converter run as a separate process in the terminal: what the operator's shell
// sees on its streams, and the exit status.
#include <gtest/gtest.h>

#include "process_run.h"
#include "program_dir.h"

namespace {

using frame::testing::ProgramDir;
using frame::testing::RunProcess;

// Path of the built sample converter, taken from the SAMPLE_CONVERTER macro.
const std::filesystem::path kProgram = SAMPLE_CONVERTER;

TEST(TerminalMode, StandardOutputIsTheMessageAreaInUtf8) {
  ProgramDir dir;
  // Both names hold 1252 bytes above 127, and the second line leaves field 1 empty, so exactly one
  // record gets a message.
  dir.Write("sample.tab", "ros\xEC\tuno\tS1\r\nb\xE8\t\tS1\r\n");
  const auto result = RunProcess(kProgram, {"--console", "--dir", dir.path().string()});
  EXPECT_EQ(result.exitStatus, 0);
  // Lines end in CR LF; the names come out upper-cased and turned into UTF-8, and a record's
  // message follows its own line, before the summary and the completion text.
  EXPECT_EQ(result.out,
            "Alunno ROS\xC3\x8C\r\nAlunno B\xC3\x88\r\nValore assente.\r\n"
            "Riepilogo: 2 alunni elencati, 1 con problemi, 0 righe non considerate.\r\n"
            "Generazione documento '" +
                dir.path().string() + "/SAMPLE_S1.TXT' completata.\r\nElaborazione terminata.\r\n");
  // Standard error carries the notice for the record with a problem: its title, then the heading
  // and message separated by a blank line.
  EXPECT_EQ(result.err, "ATTENZIONE!\nAlunno B\xC3\x88\r\n\r\nValore assente.\n\n");
}

TEST(TerminalMode, WithoutADisplayTheWindowProgramRunsInTheTerminal) {
  ProgramDir dir;
  dir.Write("sample.tab", "a\t1\tS1\r\n");
  // Without --console the program is expected to find no display, say so on standard error and run
  // in the terminal all the same.
  const auto result = RunProcess(kProgram, {"--dir", dir.path().string()});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, "Nessuno schermo disponibile: elaborazione nel terminale.\n");
  // rfind(text, 0) == 0 checks that the output starts with the text.
  EXPECT_EQ(result.out.rfind("Alunno A\r\nRiepilogo: 1 alunni elencati", 0), 0u);
}

TEST(TerminalMode, ExitStatusTellsHowTheRunEnded) {
  struct Case {
    std::string exportBytes;  // empty: no export at all
    int exitStatus;
    std::string outStart;
    std::string errStart;
  };
  // A missing export gives 1 with nothing on standard output. Two sites give 3 with the records
  // listed and nothing on standard error. The lower-case "crash" still reaches field 40 and gives
  // 1, so fields are compared after upper-casing.
  const std::vector<Case> cases = {
      {"", 1, "", "sample_converter\nNon trovo il file originale in '"},
      {"a\t1\tS1\r\nb\t2\tS2\r\n", 3, "Alunno A\r\nAlunno B\r\nRiepilogo: 2 alunni", ""},
      {"a\tcrash\tS1\r\n", 1, "", "sample_converter\nIl campo 40 manca nella riga 1"},
  };
  for (const Case& c : cases) {
    ProgramDir dir;
    if (!c.exportBytes.empty()) dir.Write("sample.tab", c.exportBytes);
    const auto result = RunProcess(kProgram, {"--console", "--yes", "--dir", dir.path().string()});
    EXPECT_EQ(result.exitStatus, c.exitStatus) << c.exportBytes;
    EXPECT_EQ(result.out.rfind(c.outStart, 0), 0u) << result.out;
    EXPECT_EQ(result.err.rfind(c.errStart, 0), 0u) << result.err;
  }
}

TEST(TerminalMode, BadCommandLineExitsTwoWithTheUsage) {
  // An unknown option writes the usage to standard error only and exits with 2; --help exits with
  // 0 and --version prints the name and version.
  const auto result = RunProcess(kProgram, {"--bogus"});
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_TRUE(result.out.empty());
  EXPECT_NE(result.err.find("Uso: sample_converter"), std::string::npos);
  EXPECT_EQ(RunProcess(kProgram, {"--help"}).exitStatus, 0);
  EXPECT_EQ(RunProcess(kProgram, {"--version"}).out, "sample_converter 1.0.0\n");
}

TEST(TerminalMode, AFileSizeLimitEndsTheRunWithAnErrorNotASignal) {
  ProgramDir dir;
  std::string big;
  for (int i = 0; i < 20000; ++i) big += "alunno\tvalore-abbastanza-lungo\tS1\r\n";
  dir.Write("sample.tab", big);
  // The shell caps the size of the files it writes at 100 blocks and then execs the converter with
  // the same arguments, so the cap binds the converter. With 20000 records the working document
  // passes the cap.
  const auto result =
      RunProcess("/bin/sh", {"-c", "ulimit -f 100; exec \"$0\" \"$@\"", kProgram.string(),
                             "--console", "--yes", "--dir", dir.path().string()});
  // Passing the cap would by default raise SIGXFSZ; the run must instead end with status 1, name
  // the size limit on standard error and leave no final document.
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.err.find("il file supera la dimensione massima consentita"), std::string::npos)
      << result.err;
  EXPECT_FALSE(dir.Has("SAMPLE_S1.TXT"));
}

}  // namespace
