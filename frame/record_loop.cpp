#include "record_loop.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace frame {
namespace {

// Lets the other thread of the core run while this one waits in a loop.
void PauseInLoop() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// How long a caller whose next batch is not filled yet watches for it before it sleeps: about
// the time the thread takes to fill a batch. Being woken takes the system longer than that,
// and the caller waits for the thread on the run's own time.
constexpr std::chrono::microseconds kWatchBeforeSleep{100};

}  // namespace

RecordsAhead::RecordsAhead(Fill fill, std::size_t batchRecords) : fill_(std::move(fill)) {
  for (Batch& batch : batches_) batch.records.resize(std::max<std::size_t>(batchRecords, 1));
  thread_ = std::thread([this] { Work(); });
}

RecordsAhead::~RecordsAhead() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  freedMore_.notify_one();
  thread_.join();
}

bool SeveralCores() {
  static const bool several = std::thread::hardware_concurrency() > 1;
  return several;
}

bool RecordsAhead::WorthAThread(std::size_t lines) {
  return SeveralCores() && lines >= kBatches * kBatchRecords;
}

void RecordsAhead::Work() {
  for (std::size_t next = 0;; ++next) {
    {
      std::unique_lock lock(mutex_);
      if (next - released_ == kBatches) {
        threadWaits_ = true;
        freedMore_.wait(lock, [&] { return stop_ || next - released_ <= kBatches / 2; });
        threadWaits_ = false;
      }
      if (stop_) return;
    }
    Batch& batch = batches_[next % kBatches];
    batch.count = 0;
    try {
      while (batch.count < batch.records.size() && fill_(batch.records[batch.count])) {
        ++batch.count;
      }
      batch.last = batch.count < batch.records.size();
    } catch (...) {
      batch.failure = std::current_exception();
      batch.last = true;
    }
    const bool last = batch.last;
    bool wake = false;
    {
      const std::lock_guard lock(mutex_);
      filled_ = next + 1;
      wake = callerWaits_;
    }
    if (wake) filledMore_.notify_one();
    if (last) return;
  }
}

std::span<ExportRecord> RecordsAhead::Next() {
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  if (ended_) return {};
  {
    std::unique_lock lock(mutex_);
    // The batch handed out before is done with: its records may be filled again.
    released_ = taken_;
    if (threadWaits_ && filled_ - released_ <= kBatches / 2) {
      lock.unlock();
      freedMore_.notify_one();
      lock.lock();
    }
    if (filled_ == taken_) {
      lock.unlock();
      const auto until = std::chrono::steady_clock::now() + kWatchBeforeSleep;
      while (filled_.load(std::memory_order_acquire) == taken_ &&
             std::chrono::steady_clock::now() < until) {
        PauseInLoop();
      }
      lock.lock();
    }
    if (filled_ == taken_) {
      callerWaits_ = true;
      filledMore_.wait(lock, [&] { return filled_ > taken_; });
      callerWaits_ = false;
    }
  }
  Batch& batch = batches_[taken_ % kBatches];
  ++taken_;
  if (batch.last) ended_ = true;
  failure_ = batch.failure;
  if (batch.count == 0 && failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  return {batch.records.data(), batch.count};
}

}  // namespace frame
