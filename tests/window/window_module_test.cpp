// The window module libconverters_window.so (frame/window_module.h): the programs link no window
// toolkit and load the module from their own folder when they open the window. Beside the
// program it opens the window; missing, damaged or of another version, the program says so in
// one line and runs in the terminal exactly as with --console.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "process_run.h"
#include "program_dir.h"
#include "window.h"
#include "window_module.h"

namespace {

namespace fs = std::filesystem;
using frame::testing::ProcessResult;
using frame::testing::ProgramDir;
using frame::testing::RunProcess;

struct Program {
  const char* name;
  fs::path executable;
  const char* exportName;
};

const std::vector<Program>& Programs() {
  static const std::vector<Program> programs = {
      {"registry_export", REGISTRY_EXPORT_EXECUTABLE, "export2.tab"},
      {"exam_results", EXAM_RESULTS_EXECUTABLE, "exam_results.tab"},
      {"section_survey", SECTION_SURVEY_EXECUTABLE, "export1.tab"},
      {"graduate_survey", GRADUATE_SURVEY_EXECUTABLE, "istat.tab"},
  };
  return programs;
}

// A display is set, so the program means to open its window; the offscreen platform opens it
// without an X server, and every box confirms itself.
const std::vector<std::string> kWindowEnvironment = {"DISPLAY=:973", "QT_QPA_PLATFORM=offscreen",
                                                     "CONVERTERS_TEST_CONFIRM_BOXES=1"};

const std::string kTerminalLine = "Impossibile aprire la finestra: elaborazione nel terminale.\n";

std::string NotLoadedLine(const fs::path& module, const std::string& reason) {
  return "Impossibile caricare il modulo della finestra '" + module.string() + "': " + reason +
         ".\n";
}

// Copies an executable into a folder of its own, with no module beside it.
fs::path CopyAlone(const fs::path& executable, const ProgramDir& folder) {
  const fs::path copy = folder.path() / executable.filename();
  fs::copy_file(executable, copy);
  return copy;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A folder's documents by name, the digits of the names (the moment of the run) left out.
std::map<std::string, std::string> Documents(const ProgramDir& dir) {
  std::map<std::string, std::string> documents;
  for (const auto& [name, bytes] : dir.Files()) {
    std::string shape = name;
    for (char& c : shape) {
      if (c >= '0' && c <= '9') c = '#';
    }
    documents[shape] = bytes;
  }
  return documents;
}

TEST(WindowModule, EachProgramOpensItsWindowFromTheModuleBesideIt) {
  for (const Program& program : Programs()) {
    SCOPED_TRACE(program.name);
    // No export: the window shows the box that says so, the box confirms itself and the
    // program ends with status 1. In the terminal the box would go to standard error.
    ProgramDir dir;
    const ProcessResult result = RunProcess(
        "/usr/bin/timeout", {"60", program.executable.string(), "--dir", dir.path().string()},
        kWindowEnvironment);
    EXPECT_EQ(result.exitStatus, 1) << "124 means the window never closed\n" << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.find("Impossibile"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("Non trovo il file originale"), std::string::npos) << result.err;
  }
}

TEST(WindowModule, WithoutTheModuleAProgramRunsInTheTerminalAsWithConsole) {
  for (const Program& program : Programs()) {
    SCOPED_TRACE(program.name);
    const std::string exportText = ReadFile(fs::path(EXAMPLES_DIR) / program.exportName);
    ProgramDir console;
    console.Write(program.exportName, exportText);
    const ProcessResult expected = RunProcess(
        program.executable, {"--console", "--dir", console.path().string()}, kWindowEnvironment);

    ProgramDir folder;
    const fs::path alone = CopyAlone(program.executable, folder);
    ProgramDir dir;
    dir.Write(program.exportName, exportText);
    const ProcessResult result =
        RunProcess(alone, {"--dir", dir.path().string()}, kWindowEnvironment);

    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, expected.exitStatus);
    const fs::path module = folder.path() / frame::kWindowModuleFile;
    const std::string here = dir.path().string();
    const std::string there = console.path().string();
    EXPECT_EQ(result.err, NotLoadedLine(module, "file o cartella inesistente") + kTerminalLine +
                              ReplaceAll(expected.err, there, here));
    EXPECT_EQ(result.out, ReplaceAll(expected.out, there, here));
    const auto documents = Documents(dir);
    EXPECT_EQ(documents, Documents(console));
    EXPECT_GT(documents.size(), 1u);  // the export and what the run left
  }
}

TEST(WindowModule, AModuleThatCannotRunIsSaidAndTheProgramRunsInTheTerminal) {
  struct Case {
    const char* what;
    fs::path standIn;         // copied beside the program as the module; empty: a damaged file
    std::string reason;       // the whole reason, when the program gives its own
    const char* reasonNames;  // else a part of the loader's reason
  };
  const Case cases[] = {
      {"damaged file", {}, {}, ""},  // whatever the loader says of it
      {"no entry", MODULE_WITHOUT_ENTRY, {}, "converters_window_run"},
      {"another version", MODULE_OF_ANOTHER_VERSION,
       "il modulo non \xC3\xA8 della versione dei programmi (" CONVERTERS_VERSION ")", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramDir folder;
    const fs::path alone = CopyAlone(SAMPLE_CONVERTER, folder);
    const fs::path module = folder.path() / frame::kWindowModuleFile;
    if (c.standIn.empty()) {
      folder.Write(frame::kWindowModuleFile, "not a module\n");
    } else {
      fs::copy_file(c.standIn, module);
    }
    ProgramDir dir;
    dir.Write("sample.tab", "PUPIL1\t1\tSEDE1\r\n");

    const ProcessResult result =
        RunProcess(alone, {"--dir", dir.path().string()}, kWindowEnvironment);

    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    const std::string start =
        "Impossibile caricare il modulo della finestra '" + module.string() + "': ";
    ASSERT_EQ(result.err.rfind(start, 0), 0u) << result.err;
    const std::size_t lineEnd = result.err.find('\n');
    const std::string reason = result.err.substr(start.size(), lineEnd - start.size() - 1);
    EXPECT_FALSE(reason.empty());
    if (c.reasonNames == nullptr) {
      EXPECT_EQ(reason, c.reason);
    } else {
      EXPECT_NE(reason.find(c.reasonNames), std::string::npos) << reason;
    }
    EXPECT_EQ(result.err.substr(lineEnd - 1), ".\n" + kTerminalLine);
    EXPECT_EQ(result.out.rfind("Alunno PUPIL1\r\nRiepilogo: 1 alunni elencati", 0), 0u)
        << result.out;
    EXPECT_TRUE(dir.Has("SAMPLE_SEDE1.TXT"));
  }
}

// The module itself refuses a program of another version before it reads the description.
TEST(WindowModule, TheModuleRefusesAnotherVersion) {
  void* const handle = ::dlopen(WINDOW_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << ::dlerror();
  const auto run =
      reinterpret_cast<decltype(&converters_window_run)>(::dlsym(handle, "converters_window_run"));
  ASSERT_NE(run, nullptr) << ::dlerror();
  EXPECT_EQ(run("0.0.0-other", nullptr, "/", 0, nullptr), frame::kWindowModuleOtherVersion);
  EXPECT_EQ(run(nullptr, nullptr, "/", 0, nullptr), frame::kWindowModuleOtherVersion);
}

}  // namespace
