// Handing the records of an export to a program, one by one in line order. For a list of lines
// held whole, the lines are split into records on a second core where the machine has one, a
// few batches ahead of the program's checks: splitting depends on nothing the checks do.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "export_reader.h"

namespace frame {

// Whether the machine has more than one core: only then does work on a second thread pay.
bool SeveralCores();

// Records filled by a second thread, batch after batch, while the caller handles the batches
// handed out before. The thread fills a batch only once the caller is done with the one that
// used the same records before (a few batches are in use at once), so memory stays small and
// every record keeps its buffers from batch to batch. A thread that has filled every batch waits
// until half of them are free again, so that it is woken once for several batches.
class RecordsAhead {
 public:
  // Fills the next record and tells whether there was one. Runs on the second thread only; a
  // failure it throws reaches the caller after the records filled before it.
  using Fill = std::function<bool(ExportRecord&)>;

  static constexpr std::size_t kBatchRecords = 128;
  static constexpr std::size_t kBatches = 8;

  // Starts the thread (std::system_error when none can be started).
  explicit RecordsAhead(Fill fill, std::size_t batchRecords = kBatchRecords);
  // Stops the thread: after the batch it is filling, if any, it fills no more.
  ~RecordsAhead();
  RecordsAhead(const RecordsAhead&) = delete;
  RecordsAhead& operator=(const RecordsAhead&) = delete;

  // The next batch of records, in order; the records of the batch before are then given back.
  // Empty at the end. Rethrows the failure of the fill where it happened.
  std::span<ExportRecord> Next();

  // Whether splitting `lines` lines on a second thread can pay: the machine has more than one
  // core, and there are enough lines to fill every batch (starting a thread takes about as long
  // as splitting a few hundred lines).
  static bool WorthAThread(std::size_t lines);

 private:
  struct Batch {
    std::vector<ExportRecord> records;
    std::size_t count = 0;       // the records filled
    bool last = false;           // no batch comes after this one
    std::exception_ptr failure;  // what ended the filling, after the records filled
  };

  void Work();

  Fill fill_;
  std::array<Batch, kBatches> batches_;
  std::mutex mutex_;
  std::condition_variable filledMore_;  // the caller waits for a batch
  std::condition_variable freedMore_;   // the thread waits for batches to fill
  // Counted in batches from the start, changed under mutex_ (filled_ is also read without it by
  // a caller that waits a moment before it sleeps).
  std::atomic<std::size_t> filled_ = 0;  // filled by the thread
  std::size_t released_ = 0;  // given back by the caller: their records may be filled again
  bool stop_ = false;
  // Who waits, so that the other wakes it only then: a wake-up is a call into the system.
  bool callerWaits_ = false;
  bool threadWaits_ = false;
  // The caller's side only.
  std::size_t taken_ = 0;  // handed out
  bool ended_ = false;     // the last batch, or a failure, was handed out
  std::exception_ptr failure_;
  std::thread thread_;  // last: it starts once everything above is ready
};

// Hands every line that carries a record to `handle`, in the order of the list, split and
// normalised with the profile and numbered by its line in the file. A line with no characters
// at all holds no pupil and is passed over without trace. A list put in another order than the
// file's (sorted) visits the export's bytes all over: splitting them is then a large share of
// the run, done on a second core where there is one.
// The handler may change the fields of the record it gets, but must not keep a reference to
// them past its return.
template <typename Handle>
void ForEachRecord(const ExportLines& lines, FieldProfile profile, Handle&& handle) {
  std::size_t position = 0;
  auto fill = [&lines, profile, &position](ExportRecord& record) {
    const std::vector<std::string_view>& list = lines.lines();
    for (; position < list.size(); ++position) {
      // A sorted list visits the buffer in no order the processor can foresee: a line is
      // fetched into the cache two lines ahead of its turn, instead of stalling the split on it.
      if (position + 2 < list.size()) PrefetchLine(list[position + 2]);
      if (list[position].empty()) continue;
      SplitExportLineInto(list[position], profile, record);
      record.lineNumber = lines.LineNumberOf(list[position]);
      ++position;
      return true;
    }
    return false;
  };
  if (RecordsAhead::WorthAThread(lines.size())) {
    std::unique_ptr<RecordsAhead> ahead;
    try {
      ahead = std::make_unique<RecordsAhead>(std::ref(fill));
    } catch (const std::system_error&) {
      // No thread to be had: the records are split in turn below.
    }
    if (ahead) {
      for (std::span<ExportRecord> batch = ahead->Next(); !batch.empty(); batch = ahead->Next()) {
        // The records were filled on the other core: each is fetched into this one's cache
        // while the one before is handled (where its fields lie, one record earlier).
        for (std::size_t i = 0; i < batch.size(); ++i) {
          if (i + 2 < batch.size()) __builtin_prefetch(&batch[i + 2]);
          if (i + 1 < batch.size()) batch[i + 1].Prefetch();
          handle(batch[i]);
        }
      }
      return;
    }
  }
  ExportRecord record;
  while (fill(record)) handle(record);
}

// The same over the lines of a reader, as it reads them, in turn with one record reused. The
// lines come in file order, so each is split while its bytes are still in the cache from the
// reading: handing the records over to another core would cost about what it saves.
template <typename Handle>
void ForEachRecord(ExportLineReader& lines, FieldProfile profile, Handle&& handle) {
  ExportRecord record;
  std::string_view line;
  while (lines.Next(line)) {
    if (line.empty()) continue;
    SplitExportLineInto(line, profile, record);
    record.lineNumber = lines.LineNumber();
    handle(record);
  }
}

}  // namespace frame
