#include "record_notice.h"

#include <gtest/gtest.h>

#include "recording_desktop.h"

namespace frame {
namespace {

TEST(AddMessage, JoinsMessagesWithLineEndsAndNoneAfterTheLast) {
  std::string messages;
  AddMessage(messages, "Anno scolastico assente.");
  EXPECT_EQ(messages, "Anno scolastico assente.");
  AddMessage(messages, "Sesso assente.");
  EXPECT_EQ(messages, "Anno scolastico assente.\r\nSesso assente.");
}

TEST(ReportRecord, ARecordWithoutMessagesGivesOneLineAndNoNotice) {
  testing::RecordingDesktop desktop;
  ReportRecord(desktop, "Alunno ROSSI ANNA", "ROSSI ANNA", "");
  EXPECT_EQ(desktop.text, "Alunno ROSSI ANNA\r\n");
  EXPECT_TRUE(desktop.boxes.empty());
  EXPECT_TRUE(desktop.caretAtEnd);
}

TEST(ReportRecord, ARecordWithMessagesIsShownFirstThenListed) {
  testing::RecordingDesktop desktop;
  desktop.text = "Alunno PRIMO\r\n";
  ReportRecord(desktop, "Alunno ROSSI ANNA", "ROSSI ANNA", "Uno.\r\nDue.");
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].title, "ATTENZIONE!");
  EXPECT_EQ(desktop.boxes[0].text, "Alunno ROSSI ANNA\r\n\r\nUno.\r\nDue.");
  EXPECT_EQ(desktop.text, "Alunno PRIMO\r\nAlunno ROSSI ANNA\r\nUno.\r\nDue.\r\n");
}

// A desktop that only has get and set, as the seam's minimum: appending through the default
// must give the same text as the cheap append.
class GetSetDesktop final : public Desktop {
 public:
  std::string MessageText() const override { return text; }
  void SetMessageText(std::string_view value) override { text.assign(value); }
  void MoveCaretToEnd() override {}
  bool ButtonEnabled() const override { return false; }
  void SetButtonEnabled(bool) override {}
  void ShowMessageBox(std::string_view, std::string_view) override {}
  void SetClipboardText(std::string_view) override {}
  void Close() override {}
  std::string text;
};

TEST(AppendEntry, DefaultAppendThroughGetAndSetGivesTheSameText) {
  GetSetDesktop plain;
  testing::RecordingDesktop recording;
  for (const char* entry : {"Alunno A\r\n", "Alunno B\r\nUno.\r\n", "Fine."}) {
    AppendEntry(plain, entry);
    AppendEntry(recording, entry);
  }
  EXPECT_EQ(plain.text, recording.text);
  EXPECT_EQ(plain.text, "Alunno A\r\nAlunno B\r\nUno.\r\nFine.");
}

}  // namespace
}  // namespace frame
