// The export as the run takes it in, before any line is split: read whole, turned from UTF-8
// into Windows-1252 when a text editor saved it that way, and refused when it holds no pupil or
// is not an export of the program's kind. Each of these is decided on the whole file, so the
// run stops before its first notice and before any document is made.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "export_reader.h"
#include "file_system.h"
#include "run_context.h"

namespace frame {

// Reads the export of the run and checks it:
// - an export saved in UTF-8 (it starts with the byte order mark, or it is valid UTF-8 with a
//   character beyond ASCII) is turned into Windows-1252 and the message area says so on its
//   first line; a character Windows-1252 cannot hold ends the run naming its line;
// - an export with no character but blanks and line ends holds no pupil: the run ends with a
//   line in the message area and the box, unless the program has its own way of saying so;
// - an export in which no line has the field count of a pupil record is not an export of this
//   program: the run ends with the box naming the file and the field count.
std::string ReadCheckedExport(RunContext& run);

// The same, handed out as a file read a piece at a time (for ExportLineReader), or as lines.
std::unique_ptr<InputFile> OpenCheckedExport(RunContext& run);
ExportLines ReadCheckedExportLines(RunContext& run);

// The outcome of turning UTF-8 into Windows-1252.
struct Utf8Conversion {
  std::size_t size = 0;    // the size of the converted text
  bool done = true;        // false: a character stopped the conversion
  std::size_t badAt = 0;   // where that character begins in the UTF-8 text
  char32_t character = 0;  // the character 1252 cannot carry; 0 for a malformed sequence
};

// Turns a UTF-8 text (a byte order mark at its start dropped) into Windows-1252 in place: the
// result is never longer. Stops at the first malformed sequence or character 1252 cannot carry.
Utf8Conversion ConvertUtf8To1252InPlace(char* text, std::size_t size);

// Whether the text should be read as UTF-8: it starts with the byte order mark, or it is valid
// UTF-8 holding at least one character beyond ASCII. A Windows-1252 export with an accented
// letter is never valid UTF-8, since a plain letter or a TAB follows the accented one.
bool LooksLikeUtf8(std::string_view text);

}  // namespace frame
