// Each program run in the terminal over the mistakes an office makes: an export that came out
// empty, another file under the export's name, an export saved again as UTF-8, a line too short
// to be a pupil, a second run in the same second. Nothing of an earlier run may be lost, and
// nothing may be called "completata" that made no document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "converter_table.h"
#include "earlier_run.h"
#include "text_1252.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;
using frame::testing::ProcessResult;

constexpr std::string_view kFailureTail =
    "\r\n\r\nElaborazione interrotta: i file gi\xC3\xA0 scritti restano come sono.\n";

void WriteExport(const EarlierRun& earlier, const std::string& bytes) {
  std::ofstream(earlier.exportFile(), std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The fields of a complete pupil record of each program, as its box names them.
std::string ExpectedFields(const Converter& converter) {
  static const std::map<std::string, std::string> fields = {
      {"registry_export", "i 30 campi"},
      {"exam_results", "almeno i 20 campi"},
      {"section_survey", "almeno i 24 campi"},
      {"graduate_survey", "almeno i 21 campi"},
  };
  return fields.at(converter.name);
}

class OfficeMistakeTest : public ::testing::TestWithParam<Converter> {
 protected:
  const Converter& converter() const { return GetParam(); }
};

// An export without a pupil is a failed export: one line, one box, exit 1, and the documents of
// the run before stay as they were. registry_export says so with its own box, which it keeps.
TEST_P(OfficeMistakeTest, EmptyExportReplacesNothing) {
  for (const std::string& empty :
       {std::string(), std::string("\r\n\r\n"), std::string(" \t\r\n  ")}) {
    if (converter().name == "registry_export" && empty.find(' ') != std::string::npos) continue;
    SCOPED_TRACE("export '" + empty + "'");
    EarlierRun earlier(converter(), SampleExport(converter()));
    ASSERT_FALSE(HasFailure());
    WriteExport(earlier, empty);
    earlier.Remember();

    const ProcessResult result = earlier.RunAgain();
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_TRUE(earlier.DocumentsIntact());
    if (converter().name == "registry_export") {
      EXPECT_NE(result.err.find("non contiene alcun alunno: il nome del documento"),
                std::string::npos)
          << result.err;
      continue;
    }
    const std::string sentence = "Il file '" + earlier.exportFile().string() +
                                 "' non contiene alcun alunno: nessun documento \xC3\xA8 stato "
                                 "creato, i documenti precedenti restano come sono.";
    EXPECT_EQ(result.out, sentence + "\r\n");
    EXPECT_EQ(result.err, converter().name + "\n" + sentence + std::string(kFailureTail));
    EXPECT_TRUE(earlier.NothingNew());
  }
}

// Another file under the export's name: one box before any notice, naming the file and the
// fields a pupil record has; nothing replaced.
TEST_P(OfficeMistakeTest, FileThatIsNoExportStopsBeforeAnyNotice) {
  std::string randomBytes;
  unsigned state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1103515245u + 12345u;
    randomBytes += static_cast<char>(state >> 16);
  }
  std::string halfLines;
  for (const std::string& line : Lines(SampleExport(converter()))) {
    halfLines += line.substr(0, line.size() / 3) + "\r\n";
  }
  const std::string spreadsheet =
      "Cognome;Nome;Data di nascita\r\nROSSI;MARIO;01/02/2003\r\nBIANCHI;ANNA;04/05/2006\r\n";
  for (const std::string& foreign : {randomBytes, halfLines, spreadsheet}) {
    EarlierRun earlier(converter(), SampleExport(converter()));
    ASSERT_FALSE(HasFailure());
    WriteExport(earlier, foreign);
    earlier.Remember();

    const ProcessResult result = earlier.RunAgain();
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, converter().name + "\nIl file '" + earlier.exportFile().string() +
                              "' non \xC3\xA8 un file di esportazione per questo programma: "
                              "nessuna riga contiene " +
                              ExpectedFields(converter()) +
                              ", separati da tabulazioni, di un alunno. Nessun documento "
                              "\xC3\xA8 stato creato." +
                              std::string(kFailureTail));
    EXPECT_TRUE(earlier.DocumentsIntact());
    EXPECT_TRUE(earlier.NothingNew());
  }
}

// Saved again as UTF-8, with or without the byte order mark, the export gives the documents and
// the list of the original, after one line that says so. A character the documents cannot hold
// stops the run before any notice.
TEST_P(OfficeMistakeTest, Utf8ExportGivesTheDocumentsOfTheOriginal) {
  EarlierRun earlier(converter(), SampleExport(converter()));
  ASSERT_FALSE(HasFailure());
  // An accented letter in every export, so that the UTF-8 without a mark is told apart.
  std::string sample = SampleExport(converter());
  sample.insert(sample.find("\r\n"), "\xC8");
  WriteExport(earlier, sample);
  const ProcessResult plain = earlier.RunAgain();
  ASSERT_EQ(plain.exitStatus, 0);
  std::ifstream plainIn(earlier.finalDocument(), std::ios::binary);
  const std::string plainDocument((std::istreambuf_iterator<char>(plainIn)), {});

  const std::string utf8 = frame::Utf8From1252(sample);
  const std::string notice = "Il file '" + earlier.exportFile().string() +
                             "' \xC3\xA8 salvato in UTF-8: \xC3\xA8 stato convertito in "
                             "Windows-1252 prima dell'elaborazione.\r\n";
  for (const std::string& saved : {utf8, "\xEF\xBB\xBF" + utf8}) {
    WriteExport(earlier, saved);
    const ProcessResult result = earlier.RunAgain();
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, notice + plain.out);
    EXPECT_EQ(result.err, plain.err);
    std::ifstream again(earlier.finalDocument(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), plainDocument);
  }

  // A letter Windows-1252 has not, on the third line.
  std::vector<std::string> lines = Lines(utf8);
  ASSERT_GE(lines.size(), 3u);
  lines[2].insert(lines[2].find('\t'), "\xC5\x81");
  std::string withPolishL;
  for (const std::string& line : lines) withPolishL += line + "\r\n";
  WriteExport(earlier, withPolishL);
  earlier.Remember();
  const ProcessResult refused = earlier.RunAgain();
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, converter().name + "\nLa riga 3 del file '" +
                             earlier.exportFile().string() +
                             "', salvato in UTF-8, contiene il carattere U+0141, che i documenti "
                             "(in codifica Windows-1252) non possono contenere: correggere il "
                             "dato e ripetere. Nessun documento \xC3\xA8 stato creato." +
                             std::string(kFailureTail));
  EXPECT_TRUE(earlier.DocumentsIntact());
  EXPECT_TRUE(earlier.NothingNew());
}

// A line too short to be a pupil is named by what it holds and by its line in the export, in
// its entry and in its notice, also where the program sorts the lines.
TEST_P(OfficeMistakeTest, ShortLineIsNamedByItsLine) {
  std::vector<std::string> lines = Lines(SampleExport(converter()));
  const std::size_t fields = std::stoul(
      ExpectedFields(converter()).substr(ExpectedFields(converter()).find_first_of("0123456789")));
  // The first pupil's line without its last fields: it still holds the name.
  std::string cut = lines[0];
  std::size_t end = 0;
  for (std::size_t field = 0; field + 1 < fields; ++field) end = cut.find('\t', end) + 1;
  cut.resize(end - 1);
  lines.insert(lines.begin(), "ZZZ");
  lines.push_back(cut);
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  EarlierRun earlier(converter(), SampleExport(converter()));
  ASSERT_FALSE(HasFailure());
  WriteExport(earlier, bytes);

  const ProcessResult result = earlier.RunAgain();
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_NE(result.out.find("Alunno (riga 1 del file)\r\nDati alunno non correttamente "
                            "compilati.0\r\n"),
            std::string::npos)
      << result.out;
  const std::string lineMark = " (riga " + std::to_string(lines.size()) + " del file)";
  const std::size_t at = result.out.find(lineMark + "\r\nDati alunno");
  ASSERT_NE(at, std::string::npos) << result.out;
  const std::size_t entry = result.out.rfind("\r\nAlunno ", at) + 2;
  const std::string label = result.out.substr(entry + 7, at + lineMark.size() - entry - 7);
  EXPECT_GT(label.size(), lineMark.size()) << "no name in '" << label << "'";
  EXPECT_NE(result.err.find(label), std::string::npos) << result.err;
}

// A run never empties or replaces a dated document of another run: a file already under the
// name its second would give makes it take the next free second, and it completes.
TEST_P(OfficeMistakeTest, RunInAnOccupiedSecondCompletes) {
  EarlierRun earlier(converter(), SampleExport(converter()));
  ASSERT_FALSE(HasFailure());
  std::vector<fs::path> others;
  const ComingArchives coming = ComingArchiveNames(earlier, ArchiveName::kTimed, 3);
  others = coming.names;
  for (const std::string& stamp : ComingStampTexts(3)) {
    others.push_back(earlier.dir() / (converter().workingPrefix + stamp + ".txt"));
  }
  for (const fs::path& name : others) {
    if (!fs::exists(name)) std::ofstream(name, std::ios::binary) << "un'altra elaborazione\r\n";
  }
  std::map<fs::path, std::string> before;
  for (const fs::path& name : others) {
    std::ifstream in(name, std::ios::binary);
    before[name] = std::string((std::istreambuf_iterator<char>(in)), {});
  }

  const ProcessResult result = earlier.RunAgain();
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  for (const auto& [name, bytes] : before) {
    std::ifstream in(name, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), bytes) << name;
  }
}

// In the terminal the run ends with what the terminal does, never with the window's button,
// and with a line end.
TEST_P(OfficeMistakeTest, TerminalEndsWithItsOwnSentence) {
  EarlierRun earlier(converter(), SampleExport(converter()));
  ASSERT_FALSE(HasFailure());
  const ProcessResult result = earlier.RunAgain();
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_TRUE(result.out.ends_with("' completata.\r\nElaborazione terminata.\r\n")) << result.out;
  EXPECT_EQ(result.out.find("Continua"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Programs, OfficeMistakeTest, ::testing::ValuesIn(BuiltConverters()),
                         [](const auto& info) { return info.param.name; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OfficeMistakeTest);

}  // namespace
}  // namespace reliability
