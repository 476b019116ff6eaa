#include "record_notice.h"

#include "text_1252.h"

namespace frame {

void AddMessage(std::string& recordMessages, std::string_view message) {
  if (!recordMessages.empty()) recordMessages += kLineEnd;
  recordMessages += message;
}

void ShowRecordNotice(Desktop& desktop, std::string_view heading, std::string_view recordMessages) {
  std::string text;
  text.reserve(heading.size() + 4 + recordMessages.size());
  text.append(heading).append(kLineEnd).append(kLineEnd).append(recordMessages);
  desktop.ShowMessageBox(text, kNoticeTitle);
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

std::string RecordEntry(std::string_view label, std::string_view recordMessages) {
  std::string entry;
  entry.reserve(label.size() + recordMessages.size() + 11);
  entry.append("Alunno ").append(label).append(kLineEnd);
  if (!recordMessages.empty()) entry.append(recordMessages).append(kLineEnd);
  return entry;
}

void AppendEntry(Desktop& desktop, std::string_view text) {
  desktop.AppendMessageText(text);
  desktop.MoveCaretToEnd();
}

void ReportRecord(Desktop& desktop, std::string_view heading, std::string_view label,
                  std::string_view recordMessages) {
  if (!recordMessages.empty()) ShowRecordNotice(desktop, heading, recordMessages);
  AppendEntry(desktop, RecordEntry(label, recordMessages));
}

}  // namespace frame
