#include "survey_run.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "document_files.h"
#include "export_reader.h"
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
// count and written nowhere; fields it lacks count as empty in the texts.
void ReportShortRecord(frame::Desktop& desktop, const frame::ExportRecord& record) {
  frame::ReportRecord(
      desktop, [&record](std::string& heading) { AppendNoticeHeading(heading, record, false); },
      record.FieldOrEmpty(kFullName), frame::FieldCountMessage(record));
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
  if (run.files.Exists(archiveDocument)) run.files.Remove(archiveDocument);
  frame::PublishDocument(run, workingDocument, archiveDocument, finalDocument);
  return frame::AnnounceCompletion(run, finalDocument);
}

frame::RunOutcome GenerateDocument(frame::RunContext& run) {
  const frame::RunStamp stamp = run.clock();
  const std::filesystem::path workingName = frame::WorkingName(run, kWorkingLiteral, stamp);
  frame::ExportLines lines = frame::ReadExportLines(run.files, run.exportPath);
  SortExportLines(lines.lines());

  frame::WorkingDocument document(run.files, workingName);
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
// again at every comparison. Instead each line is keyed by eight of its bytes read as one
// unsigned number, and a group of lines is split three ways around the key of one of them: the
// lines of smaller and of greater key are split again the same way, and those of equal key,
// which have eight more bytes in common, are keyed by their next eight bytes and sorted alike.
struct KeyedLine {
  std::uint64_t key;
  std::string_view line;
};

// A group this small is sorted by plain comparison: keying it would cost more than it saves.
constexpr std::ptrdiff_t kFewLines = 16;
// Lines still alike after this many keys (long equal lines) are sorted by plain comparison, so
// the nesting stays shallow however long the lines are.
constexpr int kMaxKeyRounds = 16;

// The eight bytes of a line from `at` on as one unsigned number, the first byte highest; zeros
// stand for the bytes after the line's end.
std::uint64_t KeyAt(std::string_view line, std::size_t at) {
  const std::string_view rest = line.substr(at);
  std::uint64_t key = 0;
  if (rest.size() >= sizeof key) {
    std::memcpy(&key, rest.data(), sizeof key);
  } else if (!rest.empty()) {
    std::memcpy(&key, rest.data(), rest.size());
  }
  if constexpr (std::endian::native == std::endian::little) {
    // The first byte highest: the bytes in reverse order (one instruction once compiled).
    key = (key & 0x00000000FFFFFFFFu) << 32 | (key & 0xFFFFFFFF00000000u) >> 32;
    key = (key & 0x0000FFFF0000FFFFu) << 16 | (key & 0xFFFF0000FFFF0000u) >> 16;
    key = (key & 0x00FF00FF00FF00FFu) << 8 | (key & 0xFF00FF00FF00FF00u) >> 8;
  }
  return key;
}

// Lines whose first `shared` bytes are alike, each keyed by the eight bytes after them, sorted
// by comparison: of the keys, and of the bytes after the shared ones when the keys are equal.
// char_traits<char> compares as unsigned char, so this is the byte order whatever the signedness
// of char.
void SortByComparison(KeyedLine* begin, KeyedLine* end, std::size_t shared) {
  std::sort(begin, end, [shared](const KeyedLine& a, const KeyedLine& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.line.substr(shared) < b.line.substr(shared);
  });
}

// How many three-way splits a group of `count` lines may take at one depth: twice the splits
// of halving it down to single lines, as std::sort allows itself.
int SplitBudget(std::ptrdiff_t count) {
  return 2 * std::bit_width(static_cast<std::size_t>(count));
}

// Sorts [begin, end): its lines have their first `shared` bytes alike, and each key holds the
// eight bytes after them. `splits` bounds the three-way splits at this depth, as the worst case
// of such a split is slow: when they run out, the rest is sorted by plain comparison.
void SortByKeys(KeyedLine* begin, KeyedLine* end, std::size_t shared, int round, int splits) {
  while (end - begin > kFewLines && splits-- > 0) {
    // The middle one of three keys, so that lines already in order split evenly.
    std::uint64_t low = begin->key;
    std::uint64_t middle = begin[(end - begin) / 2].key;
    std::uint64_t high = end[-1].key;
    if (low > middle) std::swap(low, middle);
    if (middle > high) middle = std::max(low, high);
    const std::uint64_t pivot = middle;
    // [begin, less) smaller, [less, more) equal, [more, end) greater keys.
    KeyedLine* less = begin;
    KeyedLine* more = end;
    for (KeyedLine* it = begin; it < more;) {
      if (it->key < pivot) {
        std::swap(*less++, *it++);
      } else if (it->key > pivot) {
        std::swap(*it, *--more);
      } else {
        ++it;
      }
    }
    // Equal keys: eight more bytes alike, unless a line ends among them (the zeros after its
    // end stand for nothing).
    const std::size_t next = shared + sizeof(std::uint64_t);
    if (more - less > 1) {
      const bool goOn =
          round + 1 < kMaxKeyRounds && std::all_of(less, more, [next](const KeyedLine& keyed) {
            return keyed.line.size() >= next;
          });
      if (goOn) {
        for (KeyedLine* it = less; it != more; ++it) it->key = KeyAt(it->line, next);
        SortByKeys(less, more, next, round + 1, SplitBudget(more - less));
      } else {
        SortByComparison(less, more, shared);
      }
    }
    // The smaller side nested, the larger one in this loop: the nesting stays shallow.
    if (less - begin < end - more) {
      SortByKeys(begin, less, shared, round, splits);
      begin = more;
    } else {
      SortByKeys(more, end, shared, round, splits);
      end = less;
    }
  }
  SortByComparison(begin, end, shared);
}

// How many bytes every line begins with alike. An export's lines nearly all start with the same
// school code and year: keying them from the first byte after those saves a round over every
// line per eight bytes, and this one pass reads the lines in file order.
std::size_t SharedBeginning(const std::vector<std::string_view>& lines) {
  if (lines.empty()) return 0;
  const std::string_view first = lines.front();
  std::size_t shared = first.size();
  for (const std::string_view line : lines) {
    shared = std::min(shared, line.size());
    shared = static_cast<std::size_t>(
        std::mismatch(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(shared),
                      first.begin())
            .first -
        line.begin());
    if (shared == 0) break;
  }
  return shared;
}

}  // namespace

void SortExportLines(std::vector<std::string_view>& lines) {
  const std::size_t shared = SharedBeginning(lines);
  std::vector<KeyedLine> keyed;
  keyed.reserve(lines.size());
  for (const std::string_view line : lines) keyed.push_back({KeyAt(line, shared), line});
  SortByKeys(keyed.data(), keyed.data() + keyed.size(), shared, 0,
             SplitBudget(static_cast<std::ptrdiff_t>(keyed.size())));
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = keyed[i].line;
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
    .generateDocument = GenerateDocument,
};

}  // namespace section_survey
