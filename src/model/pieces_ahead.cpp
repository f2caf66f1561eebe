#include "model/pieces_ahead.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "model/thread_without_signals.h"

namespace {

// Pieces made and not yet written: enough to keep the writer busy while the
// maker is between two pieces, few enough to add little to the memory.
constexpr std::size_t kPiecesAhead = 3;

// The writer gave up: the maker stops at its next piece.
struct WritingStopped {};

// The pieces between the maker and the writer. Their buffers go back and
// forth, so that a long content needs only a few of them.
class PieceQueue {
 public:
  // The maker's side: a copy of `piece` for the writer, once there is room.
  // Throws WritingStopped.
  void Put(std::string_view piece) {
    std::string held;
    {
      std::unique_lock lock(mutex_);
      room_.wait(lock, [this] { return stopped_ || ready_.size() < kPiecesAhead; });
      if (stopped_) throw WritingStopped{};
      if (!spare_.empty()) {
        held = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    held.assign(piece);  // outside the lock: the writer goes on meanwhile
    std::lock_guard lock(mutex_);
    ready_.push_back(std::move(held));
    made_.notify_one();
  }
  // The maker's side: no more pieces; `failure` is what stopped it, if anything.
  void Finish(std::exception_ptr failure) {
    std::lock_guard lock(mutex_);
    finished_ = true;
    failure_ = std::move(failure);
    made_.notify_one();
  }

  // The writer's side: the next piece into `piece`, whose old buffer is kept
  // for a later piece; false at the end. Throws what stopped the maker.
  bool Take(std::string& piece) {
    std::unique_lock lock(mutex_);
    if (piece.capacity() != 0) spare_.push_back(std::move(piece));
    made_.wait(lock, [this] { return finished_ || !ready_.empty(); });
    if (ready_.empty()) {
      if (failure_) std::rethrow_exception(failure_);
      return false;
    }
    piece = std::move(ready_.front());
    ready_.pop_front();
    room_.notify_one();
    return true;
  }
  // The writer's side: no more pieces are wanted.
  void Stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    room_.notify_one();
  }

 private:
  std::mutex mutex_;
  std::condition_variable room_;
  std::condition_variable made_;
  std::deque<std::string> ready_;
  std::vector<std::string> spare_;
  bool finished_ = false;
  bool stopped_ = false;
  std::exception_ptr failure_;
};

// Stops the maker and waits for its end however the writing ends.
class MakerJoin {
 public:
  MakerJoin(PieceQueue& queue, std::thread& maker) : queue_(queue), maker_(maker) {}
  ~MakerJoin() {
    queue_.Stop();
    maker_.join();
  }
  MakerJoin(const MakerJoin&) = delete;
  MakerJoin& operator=(const MakerJoin&) = delete;

 private:
  PieceQueue& queue_;
  std::thread& maker_;
};

void WriteMadeAhead(const FileContent& content, const ByteSink& sink) {
  PieceQueue queue;
  std::thread maker;
  try {
    maker = ThreadWithoutSignals([&content, &queue] {
      try {
        content([&queue](std::string_view piece) { queue.Put(piece); });
        queue.Finish(nullptr);
      } catch (const WritingStopped&) {
        queue.Finish(nullptr);
      } catch (...) {
        queue.Finish(std::current_exception());
      }
    });
  } catch (const std::system_error&) {
    return content(sink);  // no thread for it: made as it is written
  }
  const MakerJoin join(queue, maker);
  for (std::string piece; queue.Take(piece);) sink(piece);
}

}  // namespace

FileContent MadeAhead(FileContent content) {
  return [content = std::move(content)](const ByteSink& sink) { WriteMadeAhead(content, sink); };
}
