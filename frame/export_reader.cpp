#include "export_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <span>
#include <system_error>
#include <thread>

#include "record_loop.h"
#include "run_failure.h"
#include "text_1252.h"

// Where the processor has 16-byte compares (every x86-64), lines are split sixteen bytes at a
// time; elsewhere (and in a build that checks the portable way) eight at a time in a word.
#if defined(__SSE2__) && !defined(CONVERTERS_PORTABLE_SPLIT)
#include <emmintrin.h>
#define CONVERTERS_SPLIT_BY_16 1
#else
#define CONVERTERS_SPLIT_BY_16 0
#endif

namespace frame {

ExportLines::ExportLines(std::string_view content)
    : bytes_(std::make_unique_for_overwrite<char[]>(content.size())) {
  content.copy(bytes_.get(), content.size());
  CutLines(content.size());
}

ExportLines::ExportLines(std::unique_ptr<char[]> bytes, std::size_t size)
    : bytes_(std::move(bytes)) {
  CutLines(size);
}

void ExportLines::CutLines(std::size_t size) {
  const char* const begin = bytes_.get();
  // Room for more lines than an export has (its lines are far longer than 32 bytes), so the
  // list never moves while it fills; room that is not used is never touched, so it costs no
  // memory.
  lines_.reserve(size / 32 + 16);
  starts_.reserve(size / 32 + 16);
  std::size_t start = 0;
  while (start < size) {
    const void* found = std::memchr(begin + start, '\r', size - start);
    const std::size_t end =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - begin) : size;
    lines_.emplace_back(begin + start, end - start);
    starts_.push_back(start);
    start = end + 1;
    if (found && start < size && begin[start] == '\n') ++start;
  }
}

std::size_t ExportLines::LineNumberOf(std::string_view line) const {
  const auto offset = static_cast<std::size_t>(line.data() - bytes_.get());
  return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) -
                                  starts_.begin());
}

namespace {

// A file this large is read into memory the machine must first clear, page by page, and that
// is as much work as the copy itself: where there are two cores, the second clears the pages
// of the second half while the first half is read.
constexpr std::size_t kClearInParallel = std::size_t{4} << 20;

// Makes the system give the pages of [data, data + size) to the program now (the system clears
// each page the first time it is written).
void TouchPages(char* data, std::size_t size) {
  constexpr std::size_t kPage = 4096;  // the smallest page of any system the programs run on
  for (std::size_t at = 0; at < size; at += kPage) static_cast<volatile char*>(data)[at] = 0;
}

// Reads into [into + have, into + limit) until it is full or the file ends (false).
bool ReadUpTo(InputFile& file, char* into, std::size_t& have, std::size_t limit) {
  while (have < limit) {
    const std::size_t got = file.Read(into + have, limit - have);
    if (got == 0) return false;
    have += got;
  }
  return true;
}

}  // namespace

ExportLines ReadExportLines(FileSystem& files, const std::filesystem::path& exportPath) {
  return ReadExportLines(*files.OpenForReading(exportPath));
}

ExportLines ReadExportLines(InputFile& file) {
  // Room for the file as it was opened and one byte more, so that its end is a read of 0 bytes
  // into room that is left; a file that has grown since is read on into larger room. The
  // bytes are not set first: the reads fill them.
  constexpr std::size_t kMostRoom = std::numeric_limits<std::size_t>::max();
  const std::size_t hint = file.SizeHint();
  std::size_t room = hint < kMostRoom ? hint + 1 : hint;
  auto bytes = std::make_unique_for_overwrite<char[]>(room);
  AdviseLargePages(bytes.get(), room);
  std::size_t have = 0;
  bool more = true;
  if (SeveralCores() && room >= kClearInParallel) {
    const std::size_t half = room / 2;
    // The clearing thread writes to the second half until it is joined as the scope ends,
    // whatever happens in it; the reads fill that half only after.
    std::jthread clearer;
    try {
      clearer = std::jthread(TouchPages, bytes.get() + half, room - half);
    } catch (const std::system_error&) {
      // No thread to be had: the reads take the pages as they come.
    }
    more = ReadUpTo(file, bytes.get(), have, half);
  }
  while (more) {
    if (have == room) {
      if (room > kMostRoom / 2) throw std::bad_alloc();
      room *= 2;
      auto larger = std::make_unique_for_overwrite<char[]>(room);
      std::memcpy(larger.get(), bytes.get(), have);
      bytes = std::move(larger);
    }
    more = ReadUpTo(file, bytes.get(), have, room);
  }
  return ExportLines(std::move(bytes), have);
}

ExportLineReader::ExportLineReader(FileSystem& files, const std::filesystem::path& exportPath,
                                   std::size_t blockSize)
    : ExportLineReader(files.OpenForReading(exportPath), blockSize) {}

ExportLineReader::ExportLineReader(std::unique_ptr<InputFile> file, std::size_t blockSize)
    : file_(std::move(file)) {
  buffer_.resize(std::max<std::size_t>(blockSize, 1));
  Refill();
}

bool ExportLineReader::Refill() {
  if (atEnd_) return false;
  // The bytes of the last line with characters are about to move or be overwritten: it is
  // kept aside, once per block rather than once per line.
  if (haveLast_ && !lastCopied_) {
    lastCopy_.assign(buffer_.data() + lastBegin_, lastSize_);
    lastCopied_ = true;
  }
  const std::size_t kept = end_ - begin_;
  if (begin_ > 0) {
    if (kept > 0) std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
    begin_ = 0;
    end_ = kept;
  }
  // A line longer than the buffer: the buffer grows until the line fits.
  if (end_ == buffer_.size()) buffer_.resize(2 * buffer_.size());
  const std::size_t got = file_->Read(buffer_.data() + end_, buffer_.size() - end_);
  if (got == 0) {
    atEnd_ = true;
    return false;
  }
  end_ += got;
  return true;
}

bool ExportLineReader::Next(std::string_view& line) {
  if (begin_ == end_ && !Refill()) return false;
  if (afterCr_) {
    // The last line ended at the last byte of a block: an LF opening the next one is still
    // part of that line end.
    afterCr_ = false;
    if (buffer_[begin_] == '\n' && ++begin_ == end_ && !Refill()) return false;
  }
  for (;;) {
    const char* const data = buffer_.data();
    const void* found = std::memchr(data + begin_ + scanned_, '\r', end_ - begin_ - scanned_);
    std::size_t size = 0;
    if (found != nullptr) {
      size = static_cast<std::size_t>(static_cast<const char*>(found) - data) - begin_;
    } else {
      scanned_ = end_ - begin_;
      if (Refill()) continue;
      // The last line of a file that does not end in a line end.
      size = end_ - begin_;
    }
    line = std::string_view(buffer_.data() + begin_, size);
    ++lineNumber_;
    if (size > 0) {
      lastBegin_ = begin_;
      lastSize_ = size;
      haveLast_ = true;
      lastCopied_ = false;
    }
    scanned_ = 0;
    begin_ += size;
    if (found != nullptr) {
      ++begin_;
      if (begin_ == end_) {
        afterCr_ = true;
      } else if (buffer_[begin_] == '\n') {
        ++begin_;
      }
    }
    return true;
  }
}

std::optional<std::string_view> ExportLineReader::LastNonEmptyLine() const {
  if (!haveLast_) return std::nullopt;
  if (lastCopied_) return std::string_view(lastCopy_);
  return std::string_view(buffer_.data() + lastBegin_, lastSize_);
}

namespace {

[[noreturn]] void ThrowMissingField(std::size_t index, std::size_t count, std::size_t line) {
  std::string text = "Il campo " + std::to_string(index) + " manca";
  if (line != 0) text += " nella riga " + std::to_string(line);
  text += " del file di esportazione: la riga ha " + std::to_string(count) + " campi.";
  throw RunFailure(FailureKind::kMissingField, "campo " + std::to_string(index), text);
}

bool IsBreak(char c) {
  return c == '\r' || c == '\n' || c == '\v';
}

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = kOnes * 0x80;
constexpr std::uint64_t kLows = kOnes * 0x7F;

// The high bit of every byte of the word equal to `byte`, and of no other (exact, unlike the
// shorter test that may also mark a byte above a true one).
std::uint64_t BytesEqual(std::uint64_t word, unsigned char byte) {
  const std::uint64_t x = word ^ (kOnes * byte);
  return ~(((x & kLows) + kLows) | x | kLows);
}

// The high bit of every byte below 0x20 (the control bytes, TAB and the breaks among them).
std::uint64_t BytesBelowBlank(std::uint64_t word) {
  return ~(((word & kLows) + kOnes * (0x80 - 0x20)) | word | kLows);
}

// The capitals of eight ASCII bytes: a-z lose 0x20, nothing else changes.
std::uint64_t UpperAscii(std::uint64_t word) {
  const std::uint64_t fromA = word + kOnes * (0x80 - 'a');      // high bit: byte >= 'a'
  const std::uint64_t pastZ = word + kOnes * (0x80 - 'z' - 1);  // high bit: byte > 'z'
  return word ^ ((fromA & ~pastZ & kHighs) >> 2);
}

std::uint64_t UpperWord(std::uint64_t word) {
  if ((word & kHighs) == 0) return UpperAscii(word);
  unsigned char bytes[8];
  std::memcpy(bytes, &word, 8);
  for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(UpperCase1252(byte));
  std::memcpy(&word, bytes, 8);
  return word;
}

// One field, already trimmed of its blanks at both ends, normalised the long way into `out`;
// returns the end of what it wrote. The steps keep their order: trimming comes first (so a
// blank before a break at the end of a field stays), breaks are then dropped, and a blank is
// dropped after a blank already kept, which collapses the runs of blanks as they stand once the
// breaks are gone. Upper-casing never makes or removes a blank or a break, so it is done in the
// same pass.
template <bool kRemoveBreaks, bool kCollapseBlanks>
char* NormaliseFieldCarefully(char* const out, const char* first, const char* last) {
  char* next = out;
  for (; first != last; ++first) {
    const char c = *first;
    if (kRemoveBreaks && IsBreak(c)) continue;
    if (kCollapseBlanks && c == ' ' && next != out && next[-1] == ' ') continue;
    *next++ = UpperCase1252(c);
  }
  return next;
}

}  // namespace

// The line is read once, eight bytes at a time: each word is upper-cased into the record's
// buffer and its TABs noted as field ends. Upper-casing leaves TABs, blanks and breaks where they
// are, so a field is then its stretch of the buffer without the blanks at its ends. That
// is the whole normalisation unless the profile has something more to do in this line (a break
// to delete, two blanks in a row to collapse); such a line, rare in an export, is normalised
// again field by field the long way.
template <bool kRemoveBreaks, bool kCollapseBlanks>
std::size_t SplitFields(std::string_view line, std::string& text,
                        std::vector<ExportRecord::Span>& spans) {
  // The buffer only grows: a shorter line uses its beginning, and a longer one is not filled
  // with zeros first on every line.
  if (text.size() < line.size()) text.resize(std::max(line.size(), 2 * text.size()));
  if (line.empty()) return 0;
  const char* const in = line.data();
  char* const out = text.data();
  const std::size_t size = line.size();

  // The spans are written straight into room made before each step, which ends at most as many
  // fields as it reads bytes.
  std::size_t count = 0;
  ExportRecord::Span* slots = spans.data();
  std::size_t room = spans.size();
  const auto makeRoom = [&](std::size_t fields) {
    if (room - count >= fields) return;
    spans.resize(std::max(2 * room, count + fields));
    slots = spans.data();
    room = spans.size();
  };

  bool careful = false;
  std::uint64_t lastBlank = 0;  // the top byte of the previous word was a blank
  std::size_t fieldStart = 0;
  // A field ends at a TAB or at the end of the line; its blanks at both ends are left out
  // (upper-casing leaves blanks as they are, so the line itself tells where they are).
  const auto endField = [&](std::size_t end) {
    std::size_t first = fieldStart;
    std::size_t last = end;
    // Hardly any field has a blank at an end: one test for both.
    if (first != last && (in[first] == ' ' || in[last - 1] == ' ')) {
      while (first != last && in[first] == ' ') ++first;
      while (last != first && in[last - 1] == ' ') --last;
    }
    slots[count++] = {first, last - first};
    fieldStart = end + 1;
  };
  // One word of the line at `at`: count bytes, the rest of the word zero.
  const auto takeWord = [&](std::size_t at, std::uint64_t word, std::uint64_t valid) {
    const std::uint64_t tabs = BytesEqual(word, '\t') & valid & kHighs;
    if constexpr (kRemoveBreaks) {
      careful |= (BytesBelowBlank(word) & valid & kHighs & ~tabs) != 0;
    }
    if constexpr (kCollapseBlanks) {
      const std::uint64_t blanks = BytesEqual(word, ' ') & valid & kHighs;
      careful |= (blanks & (blanks >> 8)) != 0 || (lastBlank != 0 && (blanks & 0x80) != 0);
      lastBlank = blanks >> 63;
    }
    for (std::uint64_t mark = tabs; mark != 0; mark &= mark - 1) {
      endField(at + static_cast<std::size_t>(std::countr_zero(mark)) / 8);
    }
    return UpperWord(word);
  };
  std::size_t at = 0;
#if CONVERTERS_SPLIT_BY_16
  // Sixteen bytes at a time where the processor compares them at once; the same steps as for a
  // word below. Only the bytes from `from` on are new: the last step of a line reads the line's
  // last sixteen bytes, some of which an earlier step has already taken (looking at those again
  // for breaks and blanks changes nothing; their TABs must not end a field twice).
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i blank = _mm_set1_epi8(' ');
  // The bytes that ask for the long way (a break; a blank after a blank), gathered over the
  // whole line and looked at once at its end.
  __m128i unusual = _mm_setzero_si128();
  // Inlined at both places: a call per chunk would cost more than the chunk's own work.
  const auto takeChunk = [&](std::size_t base, std::size_t from) __attribute__((always_inline)) {
    const unsigned fresh = (0xFFFFu << (from - base)) & 0xFFFFu;
    makeRoom(16);
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + base));
    const __m128i tabBytes = _mm_cmpeq_epi8(chunk, tab);
    const unsigned tabs = static_cast<unsigned>(_mm_movemask_epi8(tabBytes)) & fresh;
    if constexpr (kRemoveBreaks) {
      // Below 0x20 as a signed byte and not negative: the control bytes, TAB aside.
      const __m128i controls =
          _mm_and_si128(_mm_cmplt_epi8(chunk, blank), _mm_cmpgt_epi8(chunk, _mm_set1_epi8(-1)));
      unusual = _mm_or_si128(unusual, _mm_andnot_si128(tabBytes, controls));
    }
    if constexpr (kCollapseBlanks) {
      // Each byte against the one before it: from the line when there is one, none before the
      // line's first byte.
      const __m128i blanks = _mm_cmpeq_epi8(chunk, blank);
      const __m128i blanksBefore =
          base == 0 ? _mm_slli_si128(blanks, 1)
                    : _mm_cmpeq_epi8(
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + base - 1)), blank);
      unusual = _mm_or_si128(unusual, _mm_and_si128(blanks, blanksBefore));
    }
    for (unsigned mark = tabs; mark != 0; mark &= mark - 1) {
      endField(base + static_cast<std::size_t>(std::countr_zero(mark)));
    }
    if (_mm_movemask_epi8(chunk) == 0) {
      // ASCII only: a-z, moved to 0x80-0x99, are the bytes below -128 + 26 as signed bytes.
      // Bytes before `from` get the same capitals again.
      const __m128i moved = _mm_add_epi8(chunk, _mm_set1_epi8(static_cast<char>(0x80 - 'a')));
      const __m128i lower = _mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(-128 + 26)));
      const __m128i upper = _mm_sub_epi8(chunk, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + base), upper);
    } else {
      for (std::size_t i = from; i < base + 16; ++i) out[i] = UpperCase1252(in[i]);
    }
  };
  for (; size - at >= 16; at += 16) takeChunk(at, at);
  if (at < size && size >= 16) {
    takeChunk(size - 16, at);
    at = size;
  }
  careful |= _mm_movemask_epi8(unusual) != 0;
#endif
  for (; size - at >= 8; at += 8) {
    makeRoom(8);
    std::uint64_t word = 0;
    std::memcpy(&word, in + at, 8);
    word = takeWord(at, word, ~std::uint64_t{0});
    std::memcpy(out + at, &word, 8);
  }
  makeRoom(9);  // the last few bytes and the end of the line
  if (at < size) {
    // The last few bytes, in a word of their own; only they count.
    const std::size_t rest = size - at;
    unsigned char bytes[8] = {};
    for (std::size_t i = 0; i < rest; ++i) bytes[i] = static_cast<unsigned char>(in[at + i]);
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, 8);
    word = takeWord(at, word, (std::uint64_t{1} << (8 * rest)) - 1);
    std::memcpy(bytes, &word, 8);
    for (std::size_t i = 0; i < rest; ++i) out[at + i] = static_cast<char>(bytes[i]);
  }
  endField(size);

  if (careful) {
    char* next = out;
    for (ExportRecord::Span& span : std::span(slots, count)) {
      const char* const first = in + span.begin;
      char* const end =
          NormaliseFieldCarefully<kRemoveBreaks, kCollapseBlanks>(next, first, first + span.size);
      span = {static_cast<std::size_t>(next - out), static_cast<std::size_t>(end - next)};
      next = end;
    }
  }
  return count;
}

void ExportRecord::ThrowMissingField(std::size_t index) const {
  frame::ThrowMissingField(index, fieldCount_, lineNumber);
}

std::vector<std::string> ExportRecord::FieldTexts() const {
  std::vector<std::string> texts;
  texts.reserve(fieldCount_);
  for (const Span span : std::span(spans_.data(), fieldCount_)) texts.emplace_back(View(span));
  return texts;
}

void ExportRecord::SetField(std::size_t index, std::string_view text) {
  if (index >= fieldCount_) ThrowMissingField(index);
  // The new text goes after everything in the buffer, so no other field moves.
  if (text_.size() - textSize_ < text.size()) {
    text_.resize(std::max(textSize_ + text.size(), 2 * text_.size()));
  }
  text.copy(text_.data() + textSize_, text.size());
  spans_[index] = {textSize_, text.size()};
  textSize_ += text.size();
}

void ExportRecord::Prefetch() const {
  PrefetchLine({text_.data(), textSize_});
  PrefetchLine({reinterpret_cast<const char*>(spans_.data()), fieldCount_ * sizeof(Span)});
}

ExportRecord SplitExportLine(std::string_view line, FieldProfile profile) {
  ExportRecord record;
  SplitExportLineInto(line, profile, record);
  return record;
}

void SplitExportLineInto(std::string_view line, FieldProfile profile, ExportRecord& record) {
  record.textSize_ = line.size();
  if (profile.removeBreaks && profile.collapseBlanks) {
    record.fieldCount_ = SplitFields<true, true>(line, record.text_, record.spans_);
  } else if (profile.removeBreaks) {
    record.fieldCount_ = SplitFields<true, false>(line, record.text_, record.spans_);
  } else if (profile.collapseBlanks) {
    record.fieldCount_ = SplitFields<false, true>(line, record.text_, record.spans_);
  } else {
    record.fieldCount_ = SplitFields<false, false>(line, record.text_, record.spans_);
  }
}

std::string FieldCountMessage(const ExportRecord& record) {
  return "Dati alunno non correttamente compilati." +
         std::to_string(static_cast<long long>(record.FieldCount()) - 1);
}

}  // namespace frame
