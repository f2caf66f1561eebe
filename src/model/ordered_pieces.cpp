#include "model/ordered_pieces.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "model/helper_thread.h"

namespace {

// Buffers held a thread: one to fill while the one before is written.
constexpr std::size_t kBuffersPerThread = 2;

struct Slot {
  explicit Slot(std::size_t capacity) : bytes(capacity) {}
  OutputBuffer bytes;
  bool ready = false;
};

// Piece i goes to buffer i % buffers: it may be made once piece i - buffers
// has been written, so pieces are taken and written in the same order and
// no buffer is ever wanted by two of them.
class PieceMaking {
 public:
  PieceMaking(std::size_t count, const PieceMaker& make, const PieceCrew& crew) : count_(count), make_(make) {
    const std::size_t buffers = kBuffersPerThread * static_cast<std::size_t>(crew.threads);
    slots_.reserve(buffers);
    for (std::size_t i = 0; i < buffers; ++i) slots_.push_back(std::make_unique<Slot>(crew.bufferBytes));
    helpers_ = std::make_unique<HelperThread[]>(static_cast<std::size_t>(crew.threads - 1));
    for (int i = 0; i + 1 < crew.threads; ++i) helpers_[static_cast<std::size_t>(i)].Start(&MakePiecesOf, this);
    helperCount_ = static_cast<std::size_t>(crew.threads - 1);
  }
  // Stops the helpers and waits for them, also when the caller's work threw.
  ~PieceMaking() {
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    room_.notify_all();
    for (std::size_t i = 0; i < helperCount_; ++i) helpers_[i].Join();
  }
  PieceMaking(const PieceMaking&) = delete;
  PieceMaking& operator=(const PieceMaking&) = delete;

  // The caller's part: each piece to the sink in order, making pieces
  // itself while the next one is not ready.
  void WriteAll(const ByteSink& sink) {
    std::unique_lock lock(mutex_);
    while (written_ < count_) {
      if (failure_) std::rethrow_exception(failure_);
      Slot& next = SlotOf(written_);
      if (next.ready) {
        lock.unlock();
        sink(next.bytes.bytes());
        next.bytes.Clear();
        lock.lock();
        next.ready = false;
        ++written_;
        if (helpersWaiting_ > 0) room_.notify_one();  // one buffer is free
      } else if (CanTakePiece()) {
        MakeNextPiece(lock);
      } else {
        callerWaits_ = true;
        ready_.wait(lock);
        callerWaits_ = false;
      }
    }
  }

 private:
  static void MakePiecesOf(void* making) { static_cast<PieceMaking*>(making)->MakePieces(); }

  // A helper's part; an exception ends it, and the caller gets it.
  void MakePieces() {
    std::unique_lock lock(mutex_);
    try {
      while (!stopped_ && taken_ < count_) {
        if (CanTakePiece()) {
          MakeNextPiece(lock);
          continue;
        }
        ++helpersWaiting_;
        room_.wait(lock);
        --helpersWaiting_;
      }
    } catch (...) {
      if (!lock.owns_lock()) lock.lock();
      if (!failure_) failure_ = std::current_exception();
      stopped_ = true;
      ready_.notify_one();
    }
  }

  bool CanTakePiece() const { return taken_ < count_ && taken_ < written_ + slots_.size(); }
  Slot& SlotOf(std::size_t index) { return *slots_[index % slots_.size()]; }

  // Takes the next piece and makes it with the lock let go.
  void MakeNextPiece(std::unique_lock<std::mutex>& lock) {
    const std::size_t index = taken_++;
    Slot& slot = SlotOf(index);
    lock.unlock();
    make_(index, slot.bytes);
    lock.lock();
    slot.ready = true;
    if (callerWaits_ && index == written_) ready_.notify_one();
  }

  const std::size_t count_;
  const PieceMaker& make_;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::mutex mutex_;
  std::condition_variable ready_;  // the caller waits for the next piece
  std::condition_variable room_;   // helpers wait for a free buffer
  std::size_t taken_ = 0;          // pieces handed to a maker
  std::size_t written_ = 0;        // pieces handed to the sink
  std::size_t helpersWaiting_ = 0;
  bool callerWaits_ = false;
  bool stopped_ = false;
  std::exception_ptr failure_;
  std::unique_ptr<HelperThread[]> helpers_;  // declared last: they end before the members above
  std::size_t helperCount_ = 0;
};

}  // namespace

void MakePiecesInOrder(std::size_t count, const PieceMaker& make, const ByteSink& sink, const PieceCrew& crew) {
  PieceMaking making(count, make, crew);
  making.WriteAll(sink);
}

int CoresToRunOn() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
  return std::max(1, CPU_COUNT(&cores));
}
