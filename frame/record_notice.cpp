/*
 * Builds a record's notice and its entry in the message area, and writes them. AddMessage joins a
 * record's messages with line ends, and the heading and label functions name the pupil or the
 * line. ReportRecord shows the modal notice first and then appends the entry through AppendEntry,
 * which keeps the run list's text size in step with the message area. Each entry with messages is
 * recorded in problemEntries as the byte range it covers.
 */
#include "record_notice.h"

#include "text_1252.h"

namespace frame {

void AddMessage(std::string& recordMessages, std::string_view message) {
  if (!recordMessages.empty()) recordMessages += kLineEnd;
  recordMessages += message;
}

std::string PupilNoticeHeading(std::string_view surname, std::string_view firstName,
                               std::string_view fullName, bool nameToSplit) {
  std::string heading = "Alunno ";
  if (nameToSplit) {
    heading.append(fullName).append(" con cognome e nome da separare correttamente");
  } else {
    heading.append(surname).append(" ").append(firstName);
  }
  return heading;
}

std::string IncompleteLineLabel(std::string_view fullName, std::string_view surname,
                                std::string_view firstName, std::size_t lineNumber) {
  std::string label(fullName);
  if (label.empty()) {
    label.append(surname);
    if (!surname.empty() && !firstName.empty()) label.append(" ");
    label.append(firstName);
  }
  // With no name the label starts directly with "(riga 17 del file)", without a leading space.
  if (!label.empty()) label.append(" ");
  return label.append("(riga ").append(std::to_string(lineNumber)).append(" del file)");
}

void AppendEntry(Desktop& desktop, std::string_view text) {
  desktop.AppendMessageText(text);
  desktop.MoveCaretToEnd();
}

void AppendEntry(RunContext& run, std::string_view text) {
  run.list.textSize += text.size();
  AppendEntry(run.desktop, text);
}

void ReportRecord(RunContext& run, std::string_view heading, std::string_view label,
                  std::string_view recordMessages) {
  // Once the operator has ticked the check box, later records with messages skip the box but still
  // get their entry below.
  if (!recordMessages.empty() && !run.list.noticesStopped) {
    std::string notice(heading);
    notice.append(kLineEnd).append(kLineEnd).append(recordMessages);
    if (run.desktop.ShowRecordNotice(notice)) run.list.noticesStopped = true;
  }
  std::string entry = "Alunno ";
  entry.append(label).append(kLineEnd);
  if (!recordMessages.empty()) entry.append(recordMessages).append(kLineEnd);
  RunList& list = run.list;
  ++list.entries;
  if (!recordMessages.empty()) {
    ++list.entriesWithMessages;
    // The range must be taken before AppendEntry raises textSize. For example, with textSize 120
    // and an entry of 40 bytes this gives (120, 160), and textSize then becomes 160.
    list.problemEntries.emplace_back(list.textSize, list.textSize + entry.size());
  }
  AppendEntry(run, entry);
}

void AppendSummary(RunContext& run) {
  AppendEntry(run, SummaryLine(run.list));
}

}  // namespace frame
