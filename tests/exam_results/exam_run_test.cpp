// Whole runs against the recording desktop: the documents and their names, the message area,
// the notices and the exit status, for the records and the site rule.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "exam_fixture.h"
#include "faulty_file_system.h"

namespace exam_results::testing {
namespace {

using frame::ConverterSession;

std::vector<std::pair<std::string, std::string>> Boxes(const frame::testing::RunResult& run) {
  std::vector<std::pair<std::string, std::string>> boxes;
  for (const auto& box : run.desktop.boxes) boxes.emplace_back(box.text, box.title);
  return boxes;
}

// The first n fields of an export line.
std::string FirstFields(const std::string& line, std::size_t n) {
  std::size_t end = 0;
  for (std::size_t i = 0; i < n; ++i) end = line.find('\t', end) + 1;
  return line.substr(0, end - 1);
}

TEST_F(ExamRun, PresentAndAbsentPupilsGiveTheirLinesUnderBothNames) {
  WriteExport({ExamLine(), ExamLine({{kPresenceCode, "G"}, {kPupilName, "verdi anna"}})});
  const auto run = Run();

  const std::string document =
      Document({kGoodLine, "2009|SITE000001|AAAAAA00A00A000A|G|S|N|0|0||0|0||0|0|0|N|X1|"});
  EXPECT_EQ(Entries(), (std::set<std::string>{"exam_results.tab", kFinal, kArchive}));
  EXPECT_EQ(dir.Read(kFinal), document);
  EXPECT_EQ(dir.Read(kArchive), document);
  EXPECT_EQ(run.desktop.text,
            "Alunno ROSSI MARIO\r\nAlunno VERDI ANNA\r\n"
            "Riepilogo: 2 alunni elencati, 0 con problemi, 0 righe non considerate.\r\n" +
                Completion(kFinal));
  EXPECT_TRUE(run.desktop.boxes.empty());
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.state, ConverterSession::State::kDone);
  EXPECT_TRUE(run.desktop.buttonEnabled);
  EXPECT_TRUE(run.desktop.caretAtEnd);
}

TEST_F(ExamRun, ReportsEveryPupilAndWritesOnlyTheFaultlessOnes) {
  WriteExport({
      ExamLine(),
      "",                                                         // skipped without trace
      std::string(18, '\t') + "B\t",                              // kind B, all else empty
      ExamLine({{kSiteCode, ""}, {kTaxCode, ""}}),                // no site: not selected
      "a\tb\tc",                                                  // too short, no name
      FirstFields(ExamLine({{kPupilName, "Bianchi Luca"}}), 18),  // too short, named
      ExamLine({{kTaxCode, ""}, {kOralScore, ""}, {kPupilName, "Neri Paola"}}),
      ExamLine({{kPupilName, " cant\xF9   elena "}, {kTaxCode, "bbbbbb00b00b000b"}}),
  });
  const auto run = Run();

  EXPECT_EQ(run.desktop.text,
            "Alunno ROSSI MARIO\r\n"
            "Alunno (riga 5 del file)\r\nDati alunno non correttamente compilati.2\r\n"
            "Alunno BIANCHI LUCA (riga 6 del file)\r\nDati alunno non correttamente "
            "compilati.17\r\n"
            "Alunno NERI PAOLA\r\nCodice fiscale alunno assente.\r\n"
            "Punteggio colloquio assente.\r\n"
            "Alunno CANT\xD9 ELENA\r\n"
            // The empty line holds no record; kind B and the record without a site are passed
            // over.
            "Riepilogo: 5 alunni elencati, 3 con problemi, 2 righe non considerate.\r\n" +
                Completion(kFinal));
  EXPECT_EQ(Boxes(run),
            (std::vector<std::pair<std::string, std::string>>{
                {"Alunno (riga 5 del file) con errori\r\n\r\nDati alunno non correttamente "
                 "compilati.2",
                 "ATTENZIONE!"},
                {"Alunno BIANCHI LUCA (riga 6 del file) con errori\r\n\r\nDati alunno non "
                 "correttamente compilati.17",
                 "ATTENZIONE!"},
                {"Alunno NERI PAOLA con errori\r\n\r\nCodice fiscale alunno assente.\r\n"
                 "Punteggio colloquio assente.",
                 "ATTENZIONE!"}}));
  const std::string document = Document(
      {kGoodLine, "2009|SITE000001|BBBBBB00B00B000B|P|S|N|25|12|B2|13|14|A|28|0|92|N|X1|"});
  EXPECT_EQ(dir.Read(kFinal), document);
  EXPECT_EQ(dir.Read(kArchive), document);
  EXPECT_EQ(run.exitStatus, 0);
}

// Bytes beyond ASCII and NUL pass from the export to the document unchanged (only lower-case
// letters are raised); a huge field and a line of many fields are carried or ignored; a score
// the document cannot hold is a message of its record, not the end of the run.
TEST_F(ExamRun, OddBytesAndSizesNeitherStopNorCorruptTheRun) {
  const std::string hugeCode(100000, 'Z');
  std::string manyFields = ExamLine({{kPupilName, "Molti Campi"}});
  for (int i = 0; i < 30000; ++i) manyFields += "\tX";
  WriteExport({
      ExamLine({{kTaxCode, std::string("\x80\x81\xFF\xE9\0NUL", 8)},
                {kPupilName, std::string("anna\0bis", 8)},
                {kTrailingCode, hugeCode}}),
      ExamLine({{kOralScore, "99999"}, {kPupilName, "Fuori Scala"}}),
      ExamLine({{kTaxCode, "cc\vcccc\n00c00c000c"}, {kPupilName, "a  \n b"}}),
      manyFields,
  });
  const auto run = Run();

  const std::string document = Document({
      "2009|SITE000001|" + std::string("\x80\x81\x9F\xC9\0NUL", 8) +
          "|P|S|N|25|12|B2|13|14|A|28|0|92|N|" + hugeCode + "|",
      "2009|SITE000001|CCCCCC00C00C000C|P|S|N|25|12|B2|13|14|A|28|0|92|N|X1|",
      kGoodLine,
  });
  EXPECT_EQ(dir.Read(kFinal), document);
  EXPECT_EQ(run.desktop.text,
            "Alunno " + std::string("ANNA\0BIS", 8) +
                "\r\n"
                "Alunno FUORI SCALA\r\nPunteggio fuori intervallo (99999).\r\n"
                "Alunno A B\r\n"
                "Alunno MOLTI CAMPI\r\n"
                "Riepilogo: 4 alunni elencati, 1 con problemi, 0 righe non considerate.\r\n" +
                Completion(kFinal));
  ASSERT_EQ(run.desktop.boxes.size(), 1u);
  EXPECT_EQ(run.desktop.boxes[0].text,
            "Alunno FUORI SCALA con errori\r\n\r\nPunteggio fuori intervallo (99999).");
  EXPECT_EQ(run.exitStatus, 0);
}

}  // namespace
}  // namespace exam_results::testing
