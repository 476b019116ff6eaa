/*
 * Reads an export whole and, when it is UTF-8, rewrites it as Windows-1252 in its own buffer. It
 * then refuses the export when it is blank or when no line has the record field count.
 * LooksLikeUtf8 and ConvertUtf8To1252InPlace both rest on DecodeUtf8. A failed conversion goes to
 * ThrowNotConvertible, which finds the line by counting CRs in the converted prefix. The two
 * wrappers at the end hand out the checked bytes as a stream or as lines.
 */
#include "export_intake.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "record_notice.h"
#include "run_failure.h"
#include "text_1252.h"

namespace frame {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the UTF-8 sequence at `at` and its character, or 0 for a malformed one
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t DecodeUtf8(const unsigned char* text, std::size_t size, std::size_t at,
                       char32_t& character) {
  const unsigned char lead = text[at];
  if (lead < 0x80) {
    character = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;
  // C0 and C1 could only start overlong two-byte forms, and F5 and above cannot start a character
  // up to U+10FFFF, so these leads are refused before any continuation byte is read.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    least = 0x10000;
  } else {
    return 0;
  }
  // The callers keep at below size, so the subtraction cannot wrap. A lead whose sequence runs
  // past the end gives 0.
  if (size - at < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char next = text[at + k];
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  // least catches the overlong forms the lead ranges let through: E0 80 80 decodes to 0, below
  // 0x800.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  character = value;
  return length;
}

// The line of the export (from 1) that holds the byte at `at`: lines end at a CR.
std::size_t LineOf(std::string_view text, std::size_t at) {
  return 1 + static_cast<std::size_t>(
                 std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\r'));
}

// Blanks, tabs and line ends: what an export that holds nobody is made of.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Whether a line of the export has the field count of a complete pupil record.
bool HasRecordFields(std::string_view line, const ExportShape& shape) {
  if (line.empty()) return false;
  const std::size_t fields =
      1 + static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t'));
  // With recordFields 5, a line of six fields passes only when exactFields is false.
  return shape.exactFields ? fields == shape.recordFields : fields >= shape.recordFields;
}

bool AnyLineIsARecord(std::string_view text, const ExportShape& shape) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\r', start);
    if (end == std::string_view::npos) end = text.size();
    if (HasRecordFields(text.substr(start, end - start), shape)) return true;
    start = end + 1;
  }
  return false;
}

[[noreturn]] void ThrowNotConvertible(const RunContext& run, std::string_view text,
                                      const Utf8Conversion& conversion) {
  std::string what;
  if (conversion.character == 0) {
    what = "una sequenza di byte che non \xE8 testo UTF-8 valido";
  } else {
    char code[16];
    // The buffer holds the longest form, "U+10FFFF", and its terminator. A character above U+FFFF
    // prints five or six hex digits.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(conversion.character));
    what = std::string("il carattere ") + code +
           ", che i documenti (in codifica Windows-1252) non possono contenere";
  }
  // The text before the stop is already converted in place, with the same line ends as before.
  const std::string line = std::to_string(LineOf(text, conversion.size));
  throw RunFailure(FailureKind::kInvalidData, PathText(run.exportPath),
                   "La riga " + line + " del file '" + PathText(run.exportPath) +
                       "', salvato in UTF-8, contiene " + what +
                       ": correggere il dato e ripetere. Nessun documento \xE8 stato creato.");
}

}  // namespace

Utf8Conversion ConvertUtf8To1252InPlace(char* text, std::size_t size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  // out never passes at: each character consumes at least one byte and writes exactly one, and a
  // byte order mark starts at three ahead. So writing in place never overwrites an unread byte.
  std::size_t at = std::string_view(text, size).starts_with(kByteOrderMark) ? 3 : 0;
  std::size_t out = 0;
  while (at < size) {
    char32_t character = 0;
    const std::size_t length = DecodeUtf8(bytes, size, at, character);
    char byte = 0;
    if (length == 0 || !EncodeAs1252(character, byte)) {
      // Character 0 marks a malformed sequence for the message, and out is the converted length so
      // far.
      return {out, false, at, length == 0 ? 0 : character};
    }
    text[out++] = byte;
    at += length;
  }
  return {out, true, 0, 0};
}

bool LooksLikeUtf8(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) return true;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  bool beyondAscii = false;
  for (std::size_t at = 0; at < text.size();) {
    if (bytes[at] < 0x80) {
      ++at;
      continue;
    }
    char32_t character = 0;
    const std::size_t length = DecodeUtf8(bytes, text.size(), at, character);
    // One malformed sequence means the text is read as Windows-1252. An all-ASCII text gives
    // false, since it needs no conversion.
    if (length == 0) return false;
    beyondAscii = true;
    at += length;
  }
  return beyondAscii;
}

std::string ReadCheckedExport(RunContext& run) {
  std::string bytes = ReadRest(*run.files.OpenForReading(run.exportPath));
  std::string_view text = bytes;

  const bool utf8 = LooksLikeUtf8(text);
  if (utf8) {
    const Utf8Conversion conversion = ConvertUtf8To1252InPlace(bytes.data(), bytes.size());
    // text still views bytes, whose first conversion.size bytes now hold the converted prefix; the
    // line is counted there.
    if (!conversion.done) ThrowNotConvertible(run, text, conversion);
    bytes.resize(conversion.size);
    text = bytes;
  }

  const ExportShape& shape = run.shape;
  // An empty export passes all_of too, so it counts as holding no pupil.
  if (std::all_of(text.begin(), text.end(), IsSpace)) {
    // The program that needs a pupil to name its document says so in its own way.
    if (!shape.emptyEndsRun) return bytes;
    const std::string sentence = "Il file '" + PathText(run.exportPath) +
                                 "' non contiene alcun alunno: nessun documento \xE8 stato "
                                 "creato, i documenti precedenti restano come sono.";
    AppendEntry(run, sentence + std::string(kLineEnd));
    throw RunFailure(FailureKind::kInvalidData, PathText(run.exportPath), sentence);
  }
  // A recordFields of 0 turns this check off.
  if (shape.recordFields > 0 && !AnyLineIsARecord(text, shape)) {
    const std::string count = std::to_string(shape.recordFields);
    throw RunFailure(
        FailureKind::kInvalidData, PathText(run.exportPath),
        "Il file '" + PathText(run.exportPath) +
            "' non \xE8 un file di esportazione per questo programma: nessuna riga contiene " +
            (shape.exactFields ? "i " : "almeno i ") + count +
            " campi, separati da tabulazioni, di un alunno. Nessun documento \xE8 stato "
            "creato.");
  }
  // Noted only after both refusals above, so a refused export gets no conversion line.
  if (utf8) {
    AppendEntry(run, "Il file '" + PathText(run.exportPath) +
                         "' \xE8 salvato in UTF-8: \xE8 stato convertito in Windows-1252 "
                         "prima dell'elaborazione." +
                         std::string(kLineEnd));
  }
  return bytes;
}

std::unique_ptr<InputFile> OpenCheckedExport(RunContext& run) {
  return InputFileOver(ReadCheckedExport(run));
}

ExportLines ReadCheckedExportLines(RunContext& run) {
  return ExportLines(ReadCheckedExport(run));
}

}  // namespace frame
