#include "run_failure.h"

#include <cerrno>
#include <cstring>

#include "text_1252.h"

namespace frame {

// what() gets the UTF-8 conversion, while text() keeps the Windows-1252 original that the message
// area and boxes work in.
RunFailure::RunFailure(FailureKind kind, std::string subject, std::string text)
    : std::runtime_error(Utf8From1252(text)),
      kind_(kind),
      subject_(std::move(subject)),
      text_(std::move(text)) {}

std::string SystemReason(int error_number) {
  switch (error_number) {
    case ENOENT:
      return "file o cartella inesistente";
    case EACCES:
    case EPERM:
      return "accesso negato";
    case EROFS:
      return "il disco \xE8 protetto in scrittura";
    case ENOSPC:
      return "spazio su disco esaurito";
    case EFBIG:
      return "il file supera la dimensione massima consentita";
#ifdef EDQUOT  // not among the Windows C library's numbers
    case EDQUOT:
      return "quota del disco esaurita";
#endif
    case EISDIR:
      return "esiste una cartella con questo nome";
    case ENOTDIR:
      return "un elemento del percorso non \xE8 una cartella";
    case EEXIST:
      return "esiste gi\xE0 un file con questo nome";
    case ENAMETOOLONG:
      return "nome del file troppo lungo";
    case EBUSY:
    case ETXTBSY:
      return "il file \xE8 in uso";
    case EIO:
      return "errore di lettura o scrittura sul disco";
    case EMFILE:
    case ENFILE:
      return "troppi file aperti";
    case ENOMEM:
      return "memoria esaurita";
    case EINVAL:
      return "nome del file non valido";
    case EXDEV:
      return "i due file stanno su dischi diversi";
    default:
      // Any other number falls back to the C library's own description, converted to Windows-1252
      // like the rest of the text.
      return Utf8To1252(std::strerror(error_number));
  }
}

std::string QuotedForBox(std::string_view value, std::size_t shownChars) {
  std::string quoted = "'";
  for (char c : value.substr(0, shownChars)) {
    const auto byte = static_cast<unsigned char>(c);
    // Control characters and DEL become '?', so a value stays on one line of the box. For example,
    // with shownChars 3, "AB\tCDE" is shown as 'AB?...'.
    quoted += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  if (value.size() > shownChars) quoted += "...";
  quoted += "'";
  return quoted;
}

std::string PathText(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string utf8 = path.u8string();
  return Utf8To1252(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
#else
  return Utf8To1252(path.native());
#endif
}

void ThrowFileFailure(FileOperation operation, const std::filesystem::path& file, int error_number,
                      const std::filesystem::path& target) {
  // Stays kUnexpected only if operation holds a value the switch does not list.
  FailureKind kind = FailureKind::kUnexpected;
  std::string verb;
  switch (operation) {
    case FileOperation::kRead:
      kind = FailureKind::kFileRead;
      verb = "leggere il file";
      break;
    case FileOperation::kCreate:
      kind = FailureKind::kFileCreate;
      verb = "creare il file";
      break;
    case FileOperation::kWrite:
      kind = FailureKind::kFileWrite;
      verb = "scrivere il file";
      break;
    case FileOperation::kCopy:
      kind = FailureKind::kFileCopy;
      verb = "copiare il file";
      break;
    case FileOperation::kRename:
      // A rename onto an existing name gets its own kind, so callers can tell that case apart from
      // other rename failures.
      kind = error_number == EEXIST ? FailureKind::kTargetExists : FailureKind::kFileRename;
      verb = "rinominare il file";
      break;
    case FileOperation::kDelete:
      kind = FailureKind::kFileDelete;
      verb = "cancellare il file";
      break;
  }
  std::string text = "Impossibile " + verb + " '" + PathText(file) + "'";
  // An empty target leaves the text naming the file alone.
  if (!target.empty()) text += " in '" + PathText(target) + "'";
  text += ": " + SystemReason(error_number) + ".";
  // The subject is the file's path in Windows-1252, the same form the text quotes.
  throw RunFailure(kind, PathText(file), std::move(text));
}

}  // namespace frame
