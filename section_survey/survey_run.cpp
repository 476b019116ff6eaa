#include "survey_run.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "document_files.h"
#include "export_intake.h"
#include "export_reader.h"
#include "record_loop.h"
#include "record_notice.h"
#include "site_rule.h"
#include "survey_checks.h"
#include "survey_line.h"
#include "survey_record.h"

namespace section_survey {
namespace {

// What the pupils of a run share: the document kind fixed by the first pupil, the section
// letters handed out so far and the school sites seen; and the verdict each pupil's checks
// fill in turn, so its texts are made once for the run, not once per pupil.
struct SurveyRun {
  std::string documentKind;
  SectionLetters letters;
  frame::SiteRule sites;
  SurveyVerdict verdict;
};

// A line with a school code but too few fields to be a pupil record is reported with its field
// count and written nowhere; its entry and notice name it by what it holds and its line.
void ReportShortRecord(frame::Desktop& desktop, const frame::ExportRecord& record) {
  const std::string label =
      frame::IncompleteLineLabel(record.FieldOrEmpty(kFullName), record.FieldOrEmpty(kSurname),
                                 record.FieldOrEmpty(kFirstName), record.lineNumber);
  frame::ReportRecord(desktop, "Alunno " + label, label, frame::FieldCountMessage(record));
}

void HandleLine(frame::RunContext& run, frame::WorkingDocument& document, SurveyRun& survey,
                frame::ExportRecord& record) {
  if (HasNoSchoolCode(record)) return;
  // A line too short to be a pupil record is only reported: it counts for no site, document
  // kind, section letter or name.
  if (!IsComplete(record)) {
    ReportShortRecord(run.desktop, record);
    return;
  }
  survey.sites.CountSite(record.Field(kSchoolCode));
  ApplyStateIDefaults(record);
  if (survey.documentKind.empty()) survey.documentKind = DocumentKindFor(StateLetter(record));
  const std::string_view section = WrittenSectionView(survey.letters, survey.documentKind, record);
  const SurveyVerdict& verdict = survey.verdict;
  CheckSurveyRecordInto(record, section, survey.verdict);
  document.Write(verdict.lineWithEnd());
  frame::ReportRecord(
      run.desktop,
      [&](std::string& heading) { AppendNoticeHeading(heading, record, verdict.nameToSplit); },
      record.Field(kFullName), verdict.messages);
}

// Call after the working document is closed. documentKind and sites are those of the whole run.
frame::RunOutcome FinishSurveyDocument(frame::RunContext& run,
                                       const std::filesystem::path& workingDocument,
                                       const frame::RunStamp& stamp, std::string_view documentKind,
                                       const frame::SiteRule& sites) {
  // One transmission may carry one school site only. Decided before any copy, so that the
  // documents of an earlier good run are not replaced by a document that is then withdrawn.
  if (sites.SeveralSites()) return frame::FinishWithSeveralSites(run, workingDocument);

  frame::CheckNameCode(sites.lastCode(), "codice meccanografico della scuola");
  const std::filesystem::path finalDocument = run.ProgramFile(kFinalLiteral);
  const std::filesystem::path archiveDocument =
      run.ProgramFile(ArchiveLiteral(sites.lastCode(), stamp.dateText(), documentKind));
  // A second run of the same day for the same school and kind replaces the earlier archive.
  frame::PublishDocument(run, workingDocument, archiveDocument, finalDocument,
                         /*replaceArchive=*/true);
  return frame::AnnounceCompletion(run, finalDocument);
}

frame::RunOutcome GenerateDocument(frame::RunContext& run) {
  frame::RunStamp stamp = run.clock();
  frame::ExportLines lines = frame::ReadCheckedExportLines(run);
  SortExportLines(lines.lines());

  frame::WorkingDocument document = frame::CreateWorkingDocument(run, kWorkingLiteral, stamp);
  const std::filesystem::path workingName = document.name();
  document.WriteLine(kHeaderLine);
  SurveyRun survey;
  frame::ForEachRecord(lines, run.profile, [&](frame::ExportRecord& record) {
    HandleLine(run, document, survey, record);
  });
  document.Close();
  return FinishSurveyDocument(run, workingName, stamp, survey.documentKind, survey.sites);
}

// The byte order of export lines, taken eight bytes at a time. The lines of an export begin
// alike (the school code, the school year), so comparing whole lines would go over those bytes
// again at every comparison, and the comparisons of a sort branch at random. Instead each line
// of a group that begins alike is keyed by its next eight bytes read as one unsigned number, and
// the group is split by the first byte of the keys in which they differ: how many keys have
// each value of that byte is counted, and every line is moved straight to the place of its
// value. Each part is split by the next byte alike, and small parts are sorted by comparison of
// their keys. Lines of equal keys have eight more bytes in common: they form a new group, keyed
// by the eight bytes after. Reading the lines' bytes is what costs most (they lie all over the
// export), so a group's lines are read once to key them, and the parts move only the keys.
struct KeyedLine {
  std::uint64_t key;  // eight bytes of the line from the group's offset, the first highest
  std::string_view line;
};

// A group of lines alike in their first `offset` bytes, at [begin, end) of the keyed lines;
// `rounds` counts the rounds of equal keys its lines have gone through since a stretch they
// all share was last passed over.
struct LineGroup {
  std::size_t begin;
  std::size_t end;
  std::size_t offset;
  int rounds;
};

// Lines this few are sorted by comparison: counting byte values would cost more than it saves.
constexpr std::size_t kFewLines = 32;
// A group that comes from this many groups of equal keys in a row first looks for the whole
// stretch its lines share: lines that go on alike (a long shared beginning, equal lines) then
// pass over it in one go instead of eight bytes per round. Earlier, the look would mostly be
// a pass over lines that differ a byte or two further on.
constexpr int kRoundsBeforeStretch = 2;
// A split of this many lines is shared with a second thread: below, starting one costs about
// what it saves.
constexpr std::size_t kLinesForTwoThreads = 16384;

constexpr std::size_t kKeyBytes = sizeof(std::uint64_t);
constexpr int kKeyBits = 64;

// The eight bytes of a line from `at` on as one unsigned number, the first byte highest; zeros
// stand for the bytes after the line's end. `at` is at most the line's size.
std::uint64_t KeyAt(std::string_view line, std::size_t at) {
  const std::size_t rest = line.size() - at;
  std::uint64_t key = 0;
  if (rest >= kKeyBytes) {
    std::memcpy(&key, line.data() + at, kKeyBytes);
  } else if (rest > 0) {
    std::memcpy(&key, line.data() + at, rest);
  }
  if constexpr (std::endian::native == std::endian::little) {
    // The first byte highest: the bytes in reverse order (one instruction once compiled).
    key = (key & 0x00000000FFFFFFFFu) << 32 | (key & 0xFFFFFFFF00000000u) >> 32;
    key = (key & 0x0000FFFF0000FFFFu) << 16 | (key & 0xFFFF0000FFFF0000u) >> 16;
    key = (key & 0x00FF00FF00FF00FFu) << 8 | (key & 0xFF00FF00FF00FF00u) >> 8;
  }
  return key;
}

// How many of the eight key bytes at `offset` a line has: fewer when it ends among them.
std::size_t KeyedBytes(std::string_view line, std::size_t offset) {
  return std::min(line.size() - offset, kKeyBytes);
}

// The bits set in every key and in any key of some lines: the bytes in which all keys agree
// need no counting, and the values of a byte lie between its bits in every key and in any.
struct KeyBits {
  std::uint64_t every = ~std::uint64_t{0};
  std::uint64_t any = 0;

  void Add(std::uint64_t key) {
    every &= key;
    any |= key;
  }
  std::uint64_t Differing() const { return every ^ any; }
};

class LineSorter {
 public:
  explicit LineSorter(const std::vector<std::string_view>& lines) {
    keyed_.reserve(lines.size());
    for (const std::string_view line : lines) keyed_.push_back({0, line});
    spare_.resize(lines.size());
  }

  // The lines in byte order.
  const std::vector<KeyedLine>& Sort() {
    // The lines of an export nearly all begin with the same school code and year: the first
    // look for a shared stretch passes over them, reading the lines in file order.
    Pending pending;
    Group({0, keyed_.size(), 0, kRoundsBeforeStretch}, pending);
    SortPending(pending);
    return keyed_;
  }

 private:
  // Groups wait in a list rather than nest: lines alike over a long stretch make many rounds.
  // Each thread sorting has a list of its own.
  using Pending = std::vector<LineGroup>;

  void SortPending(Pending& pending) {
    while (!pending.empty()) {
      const LineGroup group = pending.back();
      pending.pop_back();
      SortGroup(group, pending);
    }
  }

  // Takes a group of lines alike in their first `offset` bytes: a large one waits in `pending`,
  // a small one is sorted at once.
  void Group(LineGroup group, Pending& pending) {
    const std::size_t count = group.end - group.begin;
    if (count < 2) return;
    if (count >= kFewLines) {
      pending.push_back(group);
      return;
    }
    // char_traits<char> compares as unsigned char, so this is the byte order whatever the
    // signedness of char.
    std::sort(keyed_.begin() + static_cast<std::ptrdiff_t>(group.begin),
              keyed_.begin() + static_cast<std::ptrdiff_t>(group.end),
              [offset = group.offset](const KeyedLine& a, const KeyedLine& b) {
                return a.line.substr(offset) < b.line.substr(offset);
              });
  }

  // The stretch after a group's offset that its lines have alike where they have them: over
  // it, every line is the beginning of the longest one or as long.
  struct Stretch {
    std::size_t size;
    std::size_t shortest;  // the size of the shortest line from the offset on
  };
  // Stops as soon as two lines differ in the first byte.
  Stretch SharedStretch(const LineGroup& group) const {
    std::string_view longest = keyed_[group.begin].line.substr(group.offset);
    std::size_t shared = longest.size();
    std::size_t shortest = longest.size();
    bool cut = false;  // whether two lines differ right after the stretch
    for (std::size_t i = group.begin + 1; i < group.end && shared > 0; ++i) {
      const std::string_view line = keyed_[i].line.substr(group.offset);
      shortest = std::min(shortest, line.size());
      const std::size_t both = std::min(shared, line.size());
      if (std::memcmp(line.data(), longest.data(), both) != 0) {
        shared = static_cast<std::size_t>(
            std::mismatch(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(both),
                          longest.begin())
                .first -
            line.begin());
        cut = true;
      } else if (!cut && line.size() > longest.size()) {
        // The longest so far is this line's beginning, as all lines before are its own.
        longest = line;
        shared = line.size();
      }
    }
    return {shared, shortest};
  }

  void SortGroup(LineGroup group, Pending& pending) {
    if (group.rounds >= kRoundsBeforeStretch) {
      if (const Stretch stretch = SharedStretch(group); stretch.size > 0) {
        const std::size_t next = group.offset + stretch.size;
        KeyedLine* whole = keyed_.data() + group.begin;
        if (stretch.shortest < stretch.size) {
          // A line that ends inside the stretch is the beginning of every longer line: those
          // lines come first, shortest first, and those of one length are equal.
          KeyedLine* const begin = whole;
          whole = std::partition(begin, keyed_.data() + group.end,
                                 [next](const KeyedLine& line) { return line.line.size() < next; });
          std::sort(begin, whole, [](const KeyedLine& a, const KeyedLine& b) {
            return a.line.size() < b.line.size();
          });
        }
        return Group({static_cast<std::size_t>(whole - keyed_.data()), group.end, next, 0},
                     pending);
      }
    }
    KeyedLine* const lines = keyed_.data() + group.begin;
    const std::size_t count = group.end - group.begin;
    KeyBits bits;
    for (std::size_t i = 0; i < count; ++i) {
      lines[i].key = KeyAt(lines[i].line, group.offset);
      bits.Add(lines[i].key);
    }
    SplitByKeyBytes(group.begin, count, kKeyBits - 8, group, bits, false, pending);
  }

  // The lines [begin, begin + count) of one of the two arrays: a split moves them to the other,
  // and each part is split further from there; a part that is done goes back to keyed_.
  KeyedLine* At(std::size_t begin, bool inSpare) {
    return (inSpare ? spare_.data() : keyed_.data()) + begin;
  }
  KeyedLine* BackInKeyed(std::size_t begin, std::size_t count, bool inSpare) {
    KeyedLine* const lines = keyed_.data() + begin;
    if (inSpare) std::copy(spare_.data() + begin, spare_.data() + begin + count, lines);
    return lines;
  }

  // Orders the lines [begin, begin + count), whose keys at `offset` agree in the bytes above
  // `shift`, by their keys from the byte at `shift` down; `bits` are those of their keys.
  // Nests once per byte at most.
  void SplitByKeyBytes(std::size_t begin, std::size_t count, int shift, const LineGroup& group,
                       KeyBits bits, bool inSpare, Pending& pending) {
    while (shift >= 0 && (bits.Differing() >> shift & 0xFF) == 0) shift -= 8;
    if (shift < 0) return SortEqualKeys(BackInKeyed(begin, count, inSpare), count, group, pending);

    const KeyedLine* const from = At(begin, inSpare);
    KeyedLine* const to = At(begin, !inSpare);
    const std::size_t low = bits.every >> shift & 0xFF;
    const std::size_t high = bits.any >> shift & 0xFF;
    std::array<std::size_t, 256> places{};
    for (std::size_t i = 0; i < count; ++i) ++places[from[i].key >> shift & 0xFF];
    // Where the first line of each byte value goes, then every line to its place.
    std::size_t place = 0;
    for (std::size_t value = low; value <= high; ++value) {
      place += std::exchange(places[value], place);
    }
    for (std::size_t i = 0; i < count; ++i) to[places[from[i].key >> shift & 0xFF]++] = from[i];
    // places[value] now ends the part of that value. Parts are sorted each on its own, so a
    // large group's parts may be shared with a second thread: this one takes the parts up to
    // about half the lines, the other the rest.
    const auto sortParts = [&](std::size_t firstValue, std::size_t lastValue, Pending& into) {
      std::size_t partBegin = firstValue == low ? 0 : places[firstValue - 1];
      for (std::size_t value = firstValue; value <= lastValue; ++value) {
        const std::size_t partEnd = places[value];
        SortByKeyBytes(begin + partBegin, partEnd - partBegin, shift - 8, group, !inSpare, into);
        partBegin = partEnd;
      }
    };
    std::size_t half = low;
    while (half < high && places[half] < count / 2) ++half;
    if (!mayShare_ || count < kLinesForTwoThreads || half == high ||
        std::min(places[half], count - places[half]) < count / 8) {
      return sortParts(low, high, pending);
    }
    mayShare_ = false;  // once: two threads are all a sort uses
    Pending otherPending;
    std::exception_ptr otherFailure;
    // The other thread works on these arrays until it is joined, whatever happens here.
    std::jthread other;
    try {
      other = std::jthread([&] {
        try {
          sortParts(half + 1, high, otherPending);
          SortPending(otherPending);
        } catch (...) {
          otherFailure = std::current_exception();
        }
      });
    } catch (const std::system_error&) {
      // No thread to be had: this one sorts those parts too.
      sortParts(half + 1, high, pending);
    }
    sortParts(low, half, pending);
    SortPending(pending);
    if (other.joinable()) other.join();
    if (otherFailure) std::rethrow_exception(otherFailure);
  }

  void SortByKeyBytes(std::size_t begin, std::size_t count, int shift, const LineGroup& group,
                      bool inSpare, Pending& pending) {
    if (count < kFewLines) {
      return SortByComparison(BackInKeyed(begin, count, inSpare), count, group.offset);
    }
    KeyBits bits;
    const KeyedLine* const lines = At(begin, inSpare);
    for (std::size_t i = 0; i < count; ++i) bits.Add(lines[i].key);
    SplitByKeyBytes(begin, count, shift, group, bits, inSpare, pending);
  }

  // Lines with keys at `offset`, ordered by them; lines of equal keys by how many bytes they
  // keyed (see SortEqualKeys), then by the bytes after the key.
  static void SortByComparison(KeyedLine* lines, std::size_t count, std::size_t offset) {
    const std::size_t next = offset + kKeyBytes;
    std::sort(lines, lines + count, [offset, next](const KeyedLine& a, const KeyedLine& b) {
      if (a.key != b.key) return a.key < b.key;
      const std::size_t keyedA = KeyedBytes(a.line, offset);
      const std::size_t keyedB = KeyedBytes(b.line, offset);
      if (keyedA != keyedB) return keyedA < keyedB;
      return keyedA == kKeyBytes && a.line.substr(next) < b.line.substr(next);
    });
  }

  // Lines of equal keys at `offset`. One that ends among the eight bytes is the beginning of
  // every line that keyed more of them, so fewer keyed bytes come first, and lines that keyed
  // the same number below eight are equal. Those with all eight are a group from the next byte.
  void SortEqualKeys(KeyedLine* lines, std::size_t count, const LineGroup& group,
                     Pending& pending) {
    const auto keyed = [offset = group.offset](const KeyedLine& line) {
      return KeyedBytes(line.line, offset);
    };
    KeyedLine* const end = lines + count;
    if (std::any_of(lines, end,
                    [&keyed](const KeyedLine& line) { return keyed(line) < kKeyBytes; })) {
      std::sort(lines, end,
                [&keyed](const KeyedLine& a, const KeyedLine& b) { return keyed(a) < keyed(b); });
    }
    const KeyedLine* const whole = std::find_if(
        lines, end, [&keyed](const KeyedLine& line) { return keyed(line) == kKeyBytes; });
    const auto begin = static_cast<std::size_t>(whole - keyed_.data());
    Group({begin, begin + static_cast<std::size_t>(end - whole), group.offset + kKeyBytes,
           group.rounds + 1},
          pending);
  }

  std::vector<KeyedLine> keyed_;
  std::vector<KeyedLine> spare_;  // the other side of every split
  // Whether a split may still give part of its lines to a second thread: the first large one
  // does, where the machine has a second core.
  bool mayShare_ = frame::SeveralCores();
};

}  // namespace

void SortExportLines(std::vector<std::string_view>& lines) {
  LineSorter sorter(lines);
  const std::vector<KeyedLine>& sorted = sorter.Sort();
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = sorted[i].line;
}

std::string ArchiveLiteral(std::string_view schoolCode, std::string_view dateText,
                           std::string_view documentKind) {
  std::string literal = "\\Alunni-";
  literal.append(schoolCode).append("-").append(dateText).append("-").append(documentKind);
  literal.append(".txt");
  return literal;
}

const frame::ProgramDescription kProgram{
    .name = "section_survey",
    .caption = "Creazione documento da inviare per rilevazione anagrafe alunni - v. 050710",
    .exportLiteral = "\\export1.tab",
    .clientWidth = 534,
    .messageWidth = 521,
    .buttonLeft = 440,
    .profile = {.removeBreaks = true, .collapseBlanks = true},
    // The fewest fields a pupil record has: up to the full name.
    .shape = {.recordFields = kFullName + 1, .exactFields = false, .emptyEndsRun = true},
    .generateDocument = GenerateDocument,
};

}  // namespace section_survey
