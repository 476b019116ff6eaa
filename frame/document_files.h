// The documents of a run: the working document written while the records are handled, its
// time-stamped name, and the finishing steps that turn it into the document to send.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "file_system.h"
#include "run_context.h"
#include "run_stamp.h"

namespace frame {

// programDirectory + "\" + prefix + "-" + dateText + "-" + timeText + ".txt"; literal is the
// program's "\" + prefix + "-" ("\\ARSIS-").
// The run's list notes it: the lists the operator saves are named after it.
std::filesystem::path WorkingName(RunContext& run, std::string_view literal, const RunStamp& stamp);

// The working document, created (or emptied) on construction. Text goes out only through the
// two output primitives; it is written in large blocks, so a failure may surface at a later
// write or at Close, and then the document lacks its last lines.
class WorkingDocument {
 public:
  WorkingDocument(FileSystem& files, std::filesystem::path name);
  WorkingDocument(std::unique_ptr<OutputFile> file, std::filesystem::path name);

  // The text followed by CR LF.
  void WriteLine(std::string_view text);
  // The text without a line end.
  void Write(std::string_view text);
  void Close();

  const std::filesystem::path& name() const { return name_; }

 private:
  std::filesystem::path name_;
  std::unique_ptr<OutputFile> file_;
};

// The last sentence of the texts that close a run in the window: it speaks of the window's
// button, so the terminal says instead what it does.
inline constexpr std::string_view kContinueSentence = "Premi il pulsante 'Continua' per terminare.";

// Creates the run's working document under WorkingName, never over a file already there: that
// is the document of a run started in the same second (the one before, or one still running),
// and this run takes the next second whose name is free instead. The stamp becomes the one the
// name carries, so every name of the run carries it too.
WorkingDocument CreateWorkingDocument(RunContext& run, std::string_view literal, RunStamp& stamp);

// The dated name that literalFor makes from the stamp, or, when a file of an earlier run
// already has it, from the next second whose name is free (the stamp moves on with it).
std::filesystem::path FreeDatedName(RunContext& run, RunStamp& stamp,
                                    const std::function<std::string(const RunStamp&)>& literalFor);

// "Generazione documento '" + the final document's full name + "' completata." + CR LF +
// kContinueSentence (no line end after it).
std::string CompletionText(const std::filesystem::path& finalDocument);

// A code from the export that becomes part of a file name (school code, site code) must hold
// no character that a file name cannot carry on any common system: / \ : * ? " < > | and the
// control characters. Otherwise the run ends here, before any copy, naming the code. what
// describes the code in Italian ("codice meccanografico della scuola").
void CheckNameCode(std::string_view code, std::string_view what);

// Leaves the finished working document under its two names: it becomes the archive first (a
// rename, which never replaces an existing file), then the final document is replaced from the
// archive in one atomic step. The result is the same as copying first and renaming after, but
// a failure at any step leaves every document of earlier runs as it was: the steps already
// made are undone, and the working document keeps its working name.
// replaceArchive: an archive of an earlier run under the same name is replaced, but only once
// the final document is; until then it stands aside under a hidden name.
void PublishDocument(RunContext& run, const std::filesystem::path& working,
                     const std::filesystem::path& archive,
                     const std::filesystem::path& finalDocument, bool replaceArchive = false);

// The last step of a run that left its document: the completion text for the final document
// goes at the end of the message area.
RunOutcome AnnounceCompletion(RunContext& run, const std::filesystem::path& finalDocument);

}  // namespace frame
