// What the message area lists about a run, noted as the run builds it: how many entries and how
// many of them with messages, how many export lines were gone through, where the entries with
// messages stand in the text, and whether the operator stopped the notices. From it come the
// summary at the end of the run and the two lists the operator can save.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file_system.h"

namespace frame {

struct RunList {
  std::size_t entries = 0;
  std::size_t entriesWithMessages = 0;
  // Records handed to the program: the export's lines that hold any character.
  std::size_t records = 0;
  // The bytes the run has appended to the message area, which it empties at its start.
  std::size_t textSize = 0;
  // Begin and end, in the message area's text, of each entry with messages.
  std::vector<std::pair<std::size_t, std::size_t>> problemEntries;
  // The operator ticked the box of a notice: no further notice is shown in this run.
  bool noticesStopped = false;
  // The run's working document, whose name the saved lists take after; empty before it is named.
  std::filesystem::path workingName;

  // Lines that gave no entry: records the program passes over (an empty line holds no record
  // and is not counted).
  std::size_t LinesPassedOver() const { return records > entries ? records - entries : 0; }
};

// A count as the office writes it, the thousands parted by points: 1.234.
std::string ItalianCount(std::size_t count);

// "Riepilogo: N alunni elencati, M con problemi, K righe non considerate." and a line end.
std::string SummaryLine(const RunList& list);

// The entries with messages, each with its messages, taken from the message area's text as the
// run built it, in their order.
std::string ProblemEntriesText(const RunList& list, std::string_view messageText);

// The text a saved list holds: the given text, ending with a line end as every line of a text
// file does.
std::string SavedListText(std::string_view text);

// The two lists the operator can save from the message area's menu.
enum class ListKind {
  kWhole,     // the message area's whole text
  kProblems,  // the entries with messages only
};

// The menu entry of each list, which also titles its save dialog.
std::string_view ListMenuText(ListKind kind);

// Writes a saved list to `file` through the run's file system. The text goes to a temporary file
// beside it first, which then replaces the file in one step: a save that fails leaves an
// existing file as it was and no temporary file behind. Throws RunFailure naming the file and
// the reason.
void SaveListFile(FileSystem& files, const std::filesystem::path& file, std::string_view text);

// The name proposed for a list, beside the working document: "Elenco-" or "Elenco-problemi-"
// followed by the working document's file name.
std::filesystem::path ProposedListName(const RunList& list, ListKind kind);

// Saves a list of the run to `file`, Windows-1252 with CR LF as the message area holds it.
// Nothing is thrown: a failure comes back as the text of the box that tells the operator.
std::optional<std::string> SaveList(FileSystem& files, const std::filesystem::path& file,
                                    const RunList& list, std::string_view messageText,
                                    ListKind kind);

}  // namespace frame
