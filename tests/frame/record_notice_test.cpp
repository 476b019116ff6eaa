/*
 * Tests how each record reaches the operator. AddMessage joins messages, ReportRecord appends an
 * entry to the desktop's list text and shows a notice box when the record has messages, and the
 * run's list counts the entries. A RecordingDesktop stores text, boxes and caret moves so each
 * step can be checked. Ticking the box on a notice stops later notices but not the list, and
 * AppendEntry must give the same text through a desktop with only get and set.
 */
#include "record_notice.h"

#include <gtest/gtest.h>

#include "recording_desktop.h"
#include "run_harness.h"

namespace frame {
namespace {

TEST(AddMessage, JoinsMessagesWithLineEndsAndNoneAfterTheLast) {
  std::string messages;
  // The first message into an empty text gets no separator; later ones are preceded by CRLF.
  AddMessage(messages, "Anno scolastico assente.");
  EXPECT_EQ(messages, "Anno scolastico assente.");
  AddMessage(messages, "Sesso assente.");
  EXPECT_EQ(messages, "Anno scolastico assente.\r\nSesso assente.");
}

TEST(ReportRecord, ARecordWithoutMessagesGivesOneLineAndNoNotice) {
  testing::RecordingDesktop desktop;
  testing::ShowingRun run(desktop);
  // Without messages the entry is the heading and CRLF, with no box, and the caret is moved to the
  // end.
  ReportRecord(run.run, "Alunno ROSSI ANNA", "ROSSI ANNA", "");
  EXPECT_EQ(desktop.text, "Alunno ROSSI ANNA\r\n");
  EXPECT_TRUE(desktop.boxes.empty());
  EXPECT_TRUE(desktop.caretAtEnd);
}

TEST(ReportRecord, ARecordWithMessagesIsShownFirstThenListed) {
  testing::RecordingDesktop desktop;
  desktop.text = "Alunno PRIMO\r\n";
  testing::ShowingRun run(desktop);
  // The box titled ATTENZIONE! holds the heading, a blank line and the messages. The list gets the
  // heading and messages after the earlier text, each line ended by CRLF.
  ReportRecord(run.run, "Alunno ROSSI ANNA", "ROSSI ANNA", "Uno.\r\nDue.");
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].title, "ATTENZIONE!");
  EXPECT_EQ(desktop.boxes[0].text, "Alunno ROSSI ANNA\r\n\r\nUno.\r\nDue.");
  EXPECT_EQ(desktop.text, "Alunno PRIMO\r\nAlunno ROSSI ANNA\r\nUno.\r\nDue.\r\n");
}

// The operator ticks the box of the second notice: no notice after it, yet every record is
// listed and counted, and the entries with messages are found again in the text.
TEST(ReportRecord, TickingTheBoxStopsTheNoticesOnlyAndTheListKeepsEveryRecord) {
  testing::RecordingDesktop desktop;
  // The desktop ticks the stop box on its second notice. B and C get notices and E does not, yet 5
  // entries are counted, 3 of them with messages.
  desktop.stopNoticesAt = 2;
  testing::ShowingRun run(desktop);
  const char* const messages[] = {"", "Uno.", "Due.\r\nTre.", "", "Quattro."};
  const char* const labels[] = {"A", "B", "C", "D", "E"};
  for (int i = 0; i < 5; ++i) {
    ReportRecord(run.run, std::string("Alunno ") + labels[i], labels[i], messages[i]);
  }
  ASSERT_EQ(desktop.Notices().size(), 2u);
  EXPECT_EQ(desktop.Notices()[1].text, "Alunno C\r\n\r\nDue.\r\nTre.");
  EXPECT_TRUE(run.run.list.noticesStopped);
  EXPECT_EQ(desktop.text,
            "Alunno A\r\nAlunno B\r\nUno.\r\nAlunno C\r\nDue.\r\nTre.\r\nAlunno D\r\n"
            "Alunno E\r\nQuattro.\r\n");
  EXPECT_EQ(run.run.list.entries, 5u);
  EXPECT_EQ(run.run.list.entriesWithMessages, 3u);
  // ProblemEntriesText picks out of the list text the entries that carried messages, dropping A
  // and D.
  EXPECT_EQ(ProblemEntriesText(run.run.list, desktop.text),
            "Alunno B\r\nUno.\r\nAlunno C\r\nDue.\r\nTre.\r\nAlunno E\r\nQuattro.\r\n");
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
  // The last entry has no line end and is appended as it is.
  for (const char* entry : {"Alunno A\r\n", "Alunno B\r\nUno.\r\n", "Fine."}) {
    AppendEntry(plain, entry);
    AppendEntry(recording, entry);
  }
  EXPECT_EQ(plain.text, recording.text);
  EXPECT_EQ(plain.text, "Alunno A\r\nAlunno B\r\nUno.\r\nFine.");
}

}  // namespace
}  // namespace frame
