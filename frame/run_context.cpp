#include "run_context.h"

#include "document_files.h"
#include "run_failure.h"
#include "text_1252.h"

namespace frame {
namespace {

constexpr std::size_t kLongestFileName = 255;
// A name refused for its length is longer than this, so the box always shows it cut.
constexpr std::size_t kShownNameChars = 60;

}  // namespace

std::filesystem::path RunContext::ProgramFile(std::string_view literal) const {
  std::string_view name = literal;
  if (!name.empty() && name.front() == '\\') name.remove_prefix(1);
  CheckNameCode(name, "nome di file");
  if (name.empty() || name == "." || name == "..") {
    throw RunFailure(FailureKind::kInvalidData, std::string(name),
                     "Nome di file non valido: " + QuotedForBox(name) + ".");
  }
  const std::string utf8 = Utf8From1252(name);
#ifdef _WIN32
  const std::filesystem::path file(std::u8string(utf8.begin(), utf8.end()));
#else
  const std::filesystem::path file(utf8);
#endif
  // A name made from codes of the export can outgrow what file systems take (255 units). It is
  // refused here, when the name is made, so no step of the finishing starts with a name that
  // a later step could not use.
  if (file.native().size() > kLongestFileName) {
    throw RunFailure(FailureKind::kInvalidData, std::string(name),
                     "Il nome del documento " + QuotedForBox(name, kShownNameChars) +
                         " sarebbe troppo lungo per un file (" +
                         std::to_string(file.native().size()) + " caratteri, al massimo " +
                         std::to_string(kLongestFileName) +
                         "): correggere il dato nel file di esportazione e ripetere.");
  }
  return programDirectory / file;
}

}  // namespace frame
