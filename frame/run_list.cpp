/*
 * Builds the run's summary line and the two saveable lists from a RunList and the message area's
 * text, and writes a list to disk. SaveList picks the whole text or the problem entries, ends it
 * with a line end through SavedListText, and hands it to SaveListFile, which writes it under a
 * temporary name and then copies it over the chosen file. Every failure below SaveList is turned
 * there into box text, so only SaveListFile and the helpers throw.
 */
#include "run_list.h"

#include <new>

#include "run_failure.h"
#include "text_1252.h"

namespace frame {

std::string ItalianCount(std::size_t count) {
  std::string digits = std::to_string(count);
  // Inserts a point every three digits from the right, so that earlier inserts never shift the
  // places still to come: 1234567 gives "1234.567", then "1.234.567"; 999 is left as it is.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, '.');
  return digits;
}

std::string SummaryLine(const RunList& list) {
  return "Riepilogo: " + ItalianCount(list.entries) + " alunni elencati, " +
         ItalianCount(list.entriesWithMessages) + " con problemi, " +
         ItalianCount(list.LinesPassedOver()) + " righe non considerate." + std::string(kLineEnd);
}

std::string ProblemEntriesText(const RunList& list, std::string_view messageText) {
  std::string text;
  for (const auto& [begin, end] : list.problemEntries) {
    // A range that is reversed or runs past the text ends the copy; the entries after it are not
    // taken.
    if (end > messageText.size() || begin > end) break;
    text.append(messageText.substr(begin, end - begin));
  }
  return text;
}

std::string SavedListText(std::string_view text) {
  std::string saved(text);
  // An empty text stays empty and gets no line end; a text that already ends with one gets no
  // second one.
  if (!saved.empty() && !saved.ends_with(kLineEnd)) saved.append(kLineEnd);
  return saved;
}

namespace {

// Prefixes the working document's file name and keeps its folder: "/a/b.txt" with "Elenco-" gives
// "/a/Elenco-b.txt". With no working name yet, the result is the bare prefix, with no folder.
std::filesystem::path BesideWorkingDocument(const RunList& list, std::string_view prefix) {
  std::filesystem::path name(prefix);
  name += list.workingName.filename();
  return list.workingName.parent_path() / name;
}

}  // namespace

std::string_view ListMenuText(ListKind kind) {
  return kind == ListKind::kWhole ? "Salva elenco..." : "Salva solo gli alunni con problemi...";
}

std::filesystem::path ProposedListName(const RunList& list, ListKind kind) {
  return BesideWorkingDocument(list, kind == ListKind::kWhole ? "Elenco-" : "Elenco-problemi-");
}

std::optional<std::string> SaveList(FileSystem& files, const std::filesystem::path& file,
                                    const RunList& list, std::string_view messageText,
                                    ListKind kind) {
  try {
    // The problems list is built from the stored ranges, so messageText must be the text those
    // ranges were noted against.
    const std::string text =
        SavedListText(kind == ListKind::kWhole ? std::string(messageText)
                                               : ProblemEntriesText(list, messageText));
    SaveListFile(files, file, text);
    return std::nullopt;
  } catch (const RunFailure& failure) {
    // The RunFailure's own sentence comes first, then a blank line and the note that the list was
    // not saved.
    return failure.text() + std::string(kLineEnd) + std::string(kLineEnd) +
           "L'elenco non \xE8 stato salvato; l'area dei messaggi resta com'\xE8.";
  } catch (const std::bad_alloc&) {
    return std::string("Memoria esaurita: l'elenco non \xE8 stato salvato.");
  } catch (const std::exception& error) {
    // what() is converted from UTF-8 to Windows-1252 so it reads rightly in the box.
    return "Impossibile salvare l'elenco: " + Utf8To1252(error.what()) + ".";
  }
}

void SaveListFile(FileSystem& files, const std::filesystem::path& file, std::string_view text) {
  // A name of our own beside the file that nothing else uses, so no file of the folder is
  // emptied by the save.
  std::filesystem::path temporary;
  for (int attempt = 0;; ++attempt) {
    temporary = file;
    temporary += ".salvataggio" + (attempt == 0 ? std::string() : std::to_string(attempt));
    if (!files.Exists(temporary)) break;
  }
  try {
    const std::unique_ptr<OutputFile> out = files.Create(temporary);
    out->Write(text);
    out->Close();
    // The file itself is only touched in this step, after the whole text has been written and
    // closed.
    files.CopyReplacing(temporary, file);
  } catch (...) {
    try {
      if (files.Exists(temporary)) files.Remove(temporary);
    } catch (...) {
      // The first failure is the one the operator is told about.
    }
    // Rethrows the original failure, whatever its type, after the best-effort removal of the
    // temporary file.
    throw;
  }
  // On success the temporary copy is deleted; a failure here throws even though the file has
  // already been replaced.
  files.Remove(temporary);
}

}  // namespace frame
