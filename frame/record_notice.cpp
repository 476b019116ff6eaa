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

void AppendEntry(Desktop& desktop, std::string_view text) {
  desktop.AppendMessageText(text);
  desktop.MoveCaretToEnd();
}

void ReportRecord(Desktop& desktop, std::string_view heading, std::string_view label,
                  std::string_view recordMessages) {
  if (!recordMessages.empty()) {
    std::string notice(heading);
    notice.append(kLineEnd).append(kLineEnd).append(recordMessages);
    desktop.ShowMessageBox(notice, kNoticeTitle);
  }
  std::string entry = "Alunno ";
  entry.append(label).append(kLineEnd);
  if (!recordMessages.empty()) entry.append(recordMessages).append(kLineEnd);
  AppendEntry(desktop, entry);
}

}  // namespace frame
