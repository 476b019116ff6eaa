// The real program in the terminal, on the sample export of the demo and on exports that end
// in the several-sites warning or find nothing to read.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "exam_fixture.h"
#include "process_run.h"
#include "program_dir.h"

namespace exam_results::testing {
namespace {

using frame::testing::ProcessResult;
using frame::testing::ProgramDir;
using frame::testing::RunProcess;

// Each terminal test starts the built program as its own process with the console option, the yes
// option and the test directory passed as a string, so the paths in the expected output are the
// same text that was given here.
ProcessResult RunInTerminal(const ProgramDir& dir) {
  return RunProcess(PROGRAM_EXECUTABLE, {"--console", "--yes", "--dir", dir.path().string()});
}

// Read in binary so that the CR LF line ends and the bytes beyond ASCII in the sample reach the
// test export exactly as stored.
std::string SampleExport() {
  std::ifstream in(PROGRAM_SAMPLE, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// "VALUTAZIONI-TOPS03401B-" + yyyy-mm-dd-hh-mm-ss + ".TXT", whatever the moment of the run.
bool IsSampleArchiveName(const std::string& name) {
  // The moment part of the name comes from the clock of the run, so it cannot be compared exactly;
  // it is checked against this template, where '#' stands for any digit.
  const std::string prefix = "VALUTAZIONI-TOPS03401B-";
  const std::string moment = "####-##-##-##-##-##";
  // The length check also keeps the index in the loop inside the name: for the sample the name
  // must be 23 + 19 + 4 = 46 characters long.
  if (name.size() != prefix.size() + moment.size() + 4) return false;
  if (name.substr(0, prefix.size()) != prefix || !name.ends_with(".TXT")) return false;
  for (std::size_t i = 0; i < moment.size(); ++i) {
    const char c = name[prefix.size() + i];
    // At a '#' the character must be a digit, and anywhere else it must equal the template's '-';
    // so "2011-03-09-08-05-07" passes and "2011_03-09-08-05-07" fails.
    if (moment[i] == '#' ? (c < '0' || c > '9') : c != moment[i]) return false;
  }
  return true;
}

// Only the names are kept, so a set comparison shows which files exist, whatever they hold.
std::set<std::string> Names(const ProgramDir& dir) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : dir.Files()) names.insert(name);
  return names;
}

TEST(ExamTerminal, ConvertsTheSampleExport) {
  ProgramDir dir;
  dir.Write("exam_results.tab", SampleExport());
  const ProcessResult result = RunInTerminal(dir);

  // The final document is named after the site code the sample's records carry.
  const std::string finalName = "VALUTAZIONI_TOPS03401B.TXT";
  // Standard output carries each listed pupil with any messages, then the summary, the completion
  // line and a closing line; the button prompt that the window run shows does not appear here.
  EXPECT_EQ(result.out,
            "Alunno ROSSI MARIO\r\n"
            "Alunno BIANCHI NICCOL\xC3\x92\r\n"
            "Alunno FERR\xC3\x88 ELISA\r\n"
            "Alunno CANT\xC3\x99 GIULIA\r\nCredito scolastico totale assente.\r\n"
            "Alunno D'AGOSTINO MARTINA\r\nCodice traccia prima prova scritta errato.\r\n"
            "Punteggio terza prova scritta assente.\r\nPunteggio colloquio assente.\r\n"
            "Voto finale assente.\r\n"
            "Alunno GALLI FRANCESCO\r\nLode inserita in presenza di voto diverso da 100.\r\n"
            "Alunno (riga 8 del file)\r\nDati alunno non correttamente compilati.12\r\n"
            "Alunno RICCI GIORGIO\r\n"
            "Alunno COLOMBO SARA\r\nCodice Presenza (X) errato.\r\n"
            "Alunno LOMBARDI DAVIDE\r\n"
            "Alunno FONTANA SOFIA\r\n"
            // Two records of the sample are of a kind the document leaves out.
            "Riepilogo: 11 alunni elencati, 5 con problemi, 2 righe non considerate.\r\n"
            "Generazione documento '" +
                (dir.path() / finalName).string() + "' completata.\r\nElaborazione terminata.\r\n");
  // Each notice goes to standard error as the title, a newline, the notice text and a blank line,
  // in the same pupil order as the listing; only pupils with problems have one.
  EXPECT_EQ(result.err,
            "ATTENZIONE!\nAlunno CANT\xC3\x99 GIULIA con errori\r\n\r\n"
            "Credito scolastico totale assente.\n\n"
            "ATTENZIONE!\nAlunno D'AGOSTINO MARTINA con errori\r\n\r\n"
            "Codice traccia prima prova scritta errato.\r\nPunteggio terza prova scritta "
            "assente.\r\nPunteggio colloquio assente.\r\nVoto finale assente.\n\n"
            "ATTENZIONE!\nAlunno GALLI FRANCESCO con errori\r\n\r\n"
            "Lode inserita in presenza di voto diverso da 100.\n\n"
            "ATTENZIONE!\nAlunno (riga 8 del file) con errori\r\n\r\n"
            "Dati alunno non correttamente compilati.12\n\n"
            "ATTENZIONE!\nAlunno COLOMBO SARA con errori\r\n\r\n"
            "Codice Presenza (X) errato.\n\n");
  // Problems in some records do not change the exit status while a document is still produced.
  EXPECT_EQ(result.exitStatus, 0);

  // Eleven pupils are listed and five have problems, which leaves the six lines written here.
  const std::string document =
      "RVES|ES|20090623|\r\n"
      "2009|TOPS03401B|RSSMRA91C12L219K|P|S|N|22|13|B2|12|12|A|26|0|85|N|1|\r\n"
      "2009|TOPS03401B|BNCNCL91A30L219W|P|S|S|25|15|A|15|15|B|30|0|100|S|1|\r\n"
      "2009|TOPS03401B|FRRLSE91D45L219P|P|S|N|20|12|C|10|10|C|22|2|78|N|1|\r\n"
      "2009|TOPS03401B|RCCGRG91S05L219N|I|S|N|0|0||0|0||0|0|0|N|1|\r\n"
      "2009|TOPS03401B|LMBDVD91R18L219F|P|S|N|25|15|B1|15|15|F|30|0|100|S|1|\r\n"
      "2009|TOPS03401B|FNTSFA91A41L219C|P|N|N|22|13|B3|13|14|G|27|0|86|N|1|\r\n";
  const std::set<std::string> names = Names(dir);
  // The directory holds exactly three files: the export, the final document and the archive copy.
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(dir.Read(finalName), document);
  // The one name not known in advance is the archive; it must match the dated pattern and hold the
  // same bytes as the final document.
  for (const std::string& name : names) {
    if (name == "exam_results.tab" || name == finalName) continue;
    EXPECT_TRUE(IsSampleArchiveName(name)) << name;
    EXPECT_EQ(dir.Read(name), document);
  }
}

TEST(ExamTerminal, SeveralSitesExitWithThreeAndKeepTheEarlierDocument) {
  ProgramDir dir;
  // The two records differ only in their site code, which is enough to set off the several-sites
  // warning.
  dir.Write("exam_results.tab",
            ExamLine() + "\r\n" + ExamLine({{kSiteCode, "SITE000002"}}) + "\r\n");
  // A document already stored under the second site's name has to come through the refused run
  // unchanged.
  dir.Write("VALUTAZIONI_SITE000002.TXT", "EARLIER\r\n");
  const ProcessResult result = RunInTerminal(dir);

  EXPECT_EQ(result.out,
            "Alunno ROSSI MARIO\r\nAlunno ROSSI MARIO\r\n"
            "Riepilogo: 2 alunni elencati, 0 con problemi, 0 righe non considerate.\r\n"
            "ATTENZIONE!!! Il file contiene alunni di pi\xC3\xB9"
            " plessi. La comunicazione va effettuata inviando un plesso per singola "
            "trasmissione.\r\nElaborazione terminata.\r\n");
  // Neither record has a problem, so standard error stays empty even though the run is refused.
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitStatus, 3);
  // No final document, archive or working file is left behind.
  EXPECT_EQ(Names(dir), (std::set<std::string>{"exam_results.tab", "VALUTAZIONI_SITE000002.TXT"}));
  EXPECT_EQ(dir.Read("VALUTAZIONI_SITE000002.TXT"), "EARLIER\r\n");
}

TEST(ExamTerminal, FailuresExitWithOne) {
  ProgramDir dir;
  // The directory is still empty, so the export is missing.
  const ProcessResult missing = RunInTerminal(dir);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "exam_results\nNon trovo il file originale in '" +
                             (dir.path() / "exam_results.tab").string() +
                             "', quindi non posso continuare...\n");
  EXPECT_EQ(missing.exitStatus, 1);
  // A run that cannot find its export creates nothing in the directory.
  EXPECT_TRUE(dir.Files().empty());

  dir.Write("exam_results.tab", ExamLine({{kSiteCode, "SITE/00001"}}) + "\r\n");
  const ProcessResult refused = RunInTerminal(dir);
  // The record is listed before the refusal, and no summary follows it, so the run stops after
  // reading the record but before the summary.
  EXPECT_EQ(refused.out, "Alunno ROSSI MARIO\r\n");
  // Only the start of the message is compared: it is titled with the program name and names the
  // refused site code.
  EXPECT_EQ(refused.err.rfind("exam_results\nIl codice meccanografico del plesso 'SITE/00001'", 0),
            0u)
      << refused.err;
  EXPECT_EQ(refused.exitStatus, 1);
  // The process ends through its own exit status and not by a signal.
  EXPECT_EQ(refused.signal, 0);
}

}  // namespace
}  // namespace exam_results::testing
