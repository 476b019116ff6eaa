// The real program run in a terminal, as an operator without a screen would run it.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "process_run.h"
#include "program_dir.h"
#include "registry_fixture.h"

namespace registry_export {
namespace {

using frame::testing::ProgramDir;
using frame::testing::RunProcess;
using testing::Export;
using testing::GoodLine;

// The clipboard notice a terminal run prints on standard error; both tests below expect it, at the
// end of a good run and at the start of a failed one.
const std::string kClipboardLine =
    "Appunti non disponibili nel terminale: l'elenco degli alunni non \xC3\xA8 stato copiato "
    "negli appunti.\n";

// The flags a screenless operator passes: console mode, yes to every question, and the program
// directory.
frame::testing::ProcessResult RunIn(const ProgramDir& dir) {
  return RunProcess(PROGRAM_EXECUTABLE, {"--console", "--yes", "--dir", dir.path().string()});
}

TEST(RegistryTerminal, MessageAreaOnStandardOutputNoticesOnStandardError) {
  ProgramDir dir;
  // The first line overrides fields 3 to 5 with a name; the second empties field 6, which the run
  // reports as the one problem of the second pupil.
  const std::string exportText = Export({
      GoodLine({{3, "Cant\xF9 Irene"}, {4, "Cant\xF9"}, {5, "Irene"}}),
      GoodLine({{6, ""}}),
  });
  dir.Write("export2.tab", exportText);

  const auto result = RunIn(dir);

  // Asserted first so a crash stops the test before the texts are compared.
  ASSERT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  // The completion line names the absolute path inside `dir`, so comparing standard output also
  // checks where the document went.
  const std::string finalPath = (dir.path() / "ARSIS_2010_TOIS05300P.TXT").string();
  // The message area uses \r\n line ends and lists each pupil, with any problem under its name,
  // then the summary and the completion line.
  EXPECT_EQ(result.out,
            "Alunno CANT\xC3\x99 IRENE\r\n"
            "Alunno ROSSI MARIO\r\nSesso assente.\r\n"
            "Riepilogo: 2 alunni elencati, 1 con problemi, 0 righe non considerate.\r\n"
            "Generazione documento '" +
                finalPath + "' completata.\r\nElaborazione terminata.\r\n");
  // The warning box repeats the problem pupil's message, with \n between the parts of the box and
  // \r\n inside the message, and the clipboard notice comes after it.
  EXPECT_EQ(result.err,
            "ATTENZIONE!\nAlunno ROSSI MARIO\r\n\r\nSesso assente.\n\n" + kClipboardLine);

  // The archive carries the moment of the run, and every line ends with its date.
  const auto files = dir.Files();
  // The export, the final document and the timed archive.
  ASSERT_EQ(files.size(), 3u);
  std::string archive;
  std::smatch stamp;
  const std::regex archiveName(
      R"(ARSIS_2010_TOIS05300P_(\d{4})-(\d{2})-(\d{2})-\d{2}-\d{2}-\d{2}\.txt)");
  // The archive is the one name that fits the timed pattern; its first three groups are the date
  // parts.
  for (const auto& [name, bytes] : files) {
    if (std::regex_match(name, stamp, archiveName)) archive = name;
  }
  ASSERT_FALSE(archive.empty());
  // Matched again because the loop's last regex_match may have failed on another name and left
  // `stamp` without groups.
  std::regex_match(archive, stamp, archiveName);
  // The archive's date parts joined and wrapped in hash signs, as the last field of every document
  // line.
  const std::string runDate = "#" + stamp[1].str() + stamp[2].str() + stamp[3].str() + "#";
  // The second line has one field fewer than the first, after the given name, matching the field
  // emptied in its export line.
  const std::string document =
      "#TOIS05300P#,#RSSMRA96C05L219K#,#CANT\xD9#,#IRENE#,#M#,#19960305#,#L219#,##,#100#,"
      "#VIA GARIBALDI 12#,#L219#,#10122#,##,##,##,#000000#,##,##,##,#3#,#A#,#I#,##,##,##,##," +
      runDate + "\r\n" +
      "#TOIS05300P#,#RSSMRA96C05L219K#,#ROSSI#,#MARIO#,#19960305#,#L219#,##,#100#,"
      "#VIA GARIBALDI 12#,#L219#,#10122#,##,##,##,#000000#,##,##,##,#3#,#A#,#I#,##,##,##,##," +
      runDate + "\r\n";
  EXPECT_EQ(files.at("ARSIS_2010_TOIS05300P.TXT"), document);
  // The archive holds exactly the same bytes as the final document.
  EXPECT_EQ(files.at(archive), document);
}

TEST(RegistryTerminal, FailuresEndWithStatusOneAndTheBoxOnStandardError) {
  {
    SCOPED_TRACE("missing export");
    ProgramDir dir;
    const auto result = RunIn(dir);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "registry_export\nNon trovo il file originale in '" +
                              (dir.path() / "export2.tab").string() +
                              "', quindi non posso continuare...\n");
    // Not even the export exists here, so the run created nothing.
    EXPECT_TRUE(dir.Files().empty());
  }
  {
    SCOPED_TRACE("no pupil to name the document after");
    ProgramDir dir;
    dir.Write("export2.tab", "");
    const auto result = RunIn(dir);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "");
    // The working document's name is this prefix followed by the stamp of the run, so only its
    // start can be checked.
    const std::string working = (dir.path() / "ARSIS-").string();
    EXPECT_TRUE(result.err.starts_with(kClipboardLine + "registry_export\nIl file '" +
                                       (dir.path() / "export2.tab").string() +
                                       "' non contiene alcun alunno: "))
        << result.err;
    EXPECT_NE(result.err.find("Il documento resta in '" + working), std::string::npos);
    // The export and the working document left behind by the failed run.
    EXPECT_EQ(dir.Files().size(), 2u);
  }
}

}  // namespace
}  // namespace registry_export
