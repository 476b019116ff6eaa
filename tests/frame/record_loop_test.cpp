#include "record_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pieces_input_file.h"

namespace frame {
namespace {

using frame::testing::PiecesInputFile;
using Seen = std::vector<std::pair<std::size_t, std::vector<std::string>>>;

// The same over the whole list and over a reader that reads the export in small pieces.
TEST(ForEachRecord, PassesOverEmptyLinesAndNumbersByPosition) {
  const std::string text = "a\tb\r\n\r\nc\r\n";
  const auto recordsOf = [](auto& lines) {
    Seen seen;
    ForEachRecord(lines, {}, [&](ExportRecord& record) {
      seen.emplace_back(record.lineNumber, record.FieldTexts());
      record.SetField(0, "changed by the handler");
    });
    return seen;
  };
  const Seen expected = {{1, {"A", "B"}}, {3, {"C"}}};
  const ExportLines lines(text);
  EXPECT_EQ(recordsOf(lines), expected);
  ExportLineReader reader(std::make_unique<PiecesInputFile>(text, 3), 2);
  EXPECT_EQ(recordsOf(reader), expected);
}

TEST(ForEachRecord, HandsOutALongListWholeAndInOrder) {
  // Many batches' worth, with lines that carry no record among them.
  std::vector<std::string> texts;
  std::string export_;
  for (std::size_t i = 1; i <= 3000; ++i) {
    texts.push_back(
        i % 7 == 0 ? "" : "line " + std::to_string(i) + "\t  f  \t" + std::string(i % 50, 'x'));
    export_ += texts.back() + "\r\n";
  }
  const ExportLines lines(export_);
  std::size_t previous = 0;
  ForEachRecord(lines, {}, [&](ExportRecord& record) {
    ASSERT_GT(record.lineNumber, previous);
    for (std::size_t skipped = previous + 1; skipped < record.lineNumber; ++skipped) {
      EXPECT_TRUE(texts[skipped - 1].empty()) << skipped;
    }
    EXPECT_EQ(record.FieldTexts(), SplitExportLine(texts[record.lineNumber - 1], {}).FieldTexts());
    record.SetField(1, "changed by the handler");
    previous = record.lineNumber;
  });
  EXPECT_EQ(previous, texts.size());
}

// A fill that numbers its records 1, 2, ... up to `count` (each record's one field holds its
// number), then fails with "broken" when `fails`, or ends.
struct CountingFill {
  std::size_t count;
  bool fails = false;
  std::shared_ptr<std::atomic<std::size_t>> calls = std::make_shared<std::atomic<std::size_t>>(0);

  bool operator()(ExportRecord& record) {
    const std::size_t number = ++*calls;
    if (number > count) {
      if (fails) throw std::runtime_error("broken");
      return false;
    }
    SplitExportLineInto(std::to_string(number) + "\tx", {}, record);
    record.lineNumber = number;
    return true;
  }
};

// Takes every batch, checks that the records come in order, each once, with their own text,
// and scribbles on them as a handler may. Returns how many came and the failure's text, if any.
std::pair<std::size_t, std::string> TakeAll(RecordsAhead& ahead) {
  std::size_t seen = 0;
  try {
    for (std::span<ExportRecord> batch = ahead.Next(); !batch.empty(); batch = ahead.Next()) {
      for (ExportRecord& record : batch) {
        ++seen;
        EXPECT_EQ(record.lineNumber, seen);
        EXPECT_EQ(record.Field(0), std::to_string(seen));
        record.SetField(1, std::string(40, 'z'));
      }
    }
  } catch (const std::runtime_error& failure) {
    return {seen, failure.what()};
  }
  EXPECT_TRUE(ahead.Next().empty()) << "after the end";
  return {seen, ""};
}

TEST(RecordsAhead, HandsOutEveryRecordInOrderThenTheFailureWhereItHappened) {
  // Around the edges of a batch and of the set of batches the thread may fill ahead.
  for (const std::size_t batch : {std::size_t{1}, std::size_t{3}, RecordsAhead::kBatchRecords}) {
    const std::size_t ahead = batch * RecordsAhead::kBatches;
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, batch - 1, batch, batch + 1,
                                    ahead - 1, ahead, ahead + 1, 5 * ahead + 2}) {
      for (const bool fails : {false, true}) {
        RecordsAhead records(CountingFill{count, fails}, batch);
        EXPECT_EQ(TakeAll(records), std::make_pair(count, std::string(fails ? "broken" : "")))
            << "batch " << batch << ", records " << count << ", failing " << fails;
      }
    }
  }
}

TEST(RecordsAhead, ACallerThatStopsEarlyStopsTheThreadWithinTheBatchesAhead) {
  constexpr std::size_t kBatch = 4;
  const CountingFill endless{static_cast<std::size_t>(-1)};
  {
    RecordsAhead records(endless, kBatch);
    EXPECT_EQ(records.Next().size(), kBatch);
    EXPECT_EQ(records.Next().size(), kBatch);
  }  // leaves the loop, as a failure in a handler does
  // The two batches taken, and at most the batches ahead after them.
  EXPECT_LE(*endless.calls, (2 + RecordsAhead::kBatches) * kBatch);
}

}  // namespace
}  // namespace frame
