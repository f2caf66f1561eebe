// Content made ahead on a second thread: the writer gets the same pieces in
// the same order on its own thread, failures on either side reach the caller,
// and no signal can land on the maker's thread.
#include <gtest/gtest.h>
#include <pthread.h>

#include <csignal>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "model/pieces_ahead.h"

namespace {

// Piece `index` of a content: its number and a length that varies, so that
// a piece lost, repeated or swapped shows.
std::string Piece(int index) { return std::to_string(index) + std::string(static_cast<std::size_t>(index % 37), 'x'); }

FileContent Pieces(int count) {
  return [count](const ByteSink& sink) {
    for (int i = 0; i < count; ++i) sink(Piece(i));
  };
}

std::vector<std::string> Received(const FileContent& content) {
  std::vector<std::string> received;
  content([&received](std::string_view piece) { received.emplace_back(piece); });
  return received;
}

TEST(PiecesAhead, TheWriterGetsEveryPieceInOrder) {
  for (const int count : {0, 1, 2, 3, 4, 5, 1000}) {
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i) expected.push_back(Piece(i));
    EXPECT_EQ(Received(MadeAhead(Pieces(count))), expected) << count << " pieces";
  }
}

// Pieces the maker hands over from one buffer it overwrites at once, as the
// file's writer does: each must arrive as it was when handed over.
TEST(PiecesAhead, APieceIsTakenAsItWasWhenHandedOver) {
  const FileContent reused = [](const ByteSink& sink) {
    std::string buffer;
    for (int i = 0; i < 200; ++i) {
      buffer.assign(Piece(i));
      sink(buffer);
      buffer.assign(64, '#');
    }
  };
  EXPECT_EQ(Received(MadeAhead(reused)), Received(Pieces(200)));
}

TEST(PiecesAhead, TheContentIsMadeElsewhereAndWrittenOnTheCallersThread) {
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id maker;
  std::vector<std::thread::id> writers;
  const FileContent content = MadeAhead([&maker](const ByteSink& sink) {
    maker = std::this_thread::get_id();
    for (int i = 0; i < 10; ++i) sink(Piece(i));
  });
  content([&writers](std::string_view) { writers.push_back(std::this_thread::get_id()); });
  EXPECT_NE(maker, caller);
  EXPECT_EQ(writers, std::vector<std::thread::id>(10, caller));
}

// A signal sent to the program is taken by its own thread: the maker blocks
// each of those that end the program or that it watches.
TEST(PiecesAhead, TheMakerBlocksEverySignal) {
  sigset_t makersMask{};
  const FileContent content = MadeAhead([&makersMask](const ByteSink& sink) {
    pthread_sigmask(SIG_BLOCK, nullptr, &makersMask);
    sink("x");
  });
  Received(content);
  for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGALRM, SIGWINCH, SIGXFSZ,
                           SIGRTMIN, SIGRTMAX}) {
    EXPECT_EQ(sigismember(&makersMask, number), 1) << "signal " << number;
  }
  sigset_t callersMask{};
  pthread_sigmask(SIG_BLOCK, nullptr, &callersMask);
  EXPECT_EQ(sigismember(&callersMask, SIGTERM), 0) << "the caller's own mask is left as it was";
}

TEST(PiecesAhead, AFailureOfTheContentComesAfterThePiecesBeforeIt) {
  const FileContent content = MadeAhead([](const ByteSink& sink) {
    for (int i = 0; i < 7; ++i) sink(Piece(i));
    throw std::bad_alloc();
  });
  std::vector<std::string> received;
  EXPECT_THROW(content([&received](std::string_view piece) { received.emplace_back(piece); }), std::bad_alloc);
  EXPECT_EQ(received, Received(Pieces(7)));
}

// A write that fails stops the making: a few pieces ahead of it, not the
// rest of a long content.
TEST(PiecesAhead, AFailedWriteStopsTheMaking) {
  constexpr int kPieces = 100000;
  int made = 0;
  const FileContent content = MadeAhead([&made](const ByteSink& sink) {
    for (int i = 0; i < kPieces; ++i) {
      sink(Piece(i));
      ++made;
    }
  });
  int written = 0;
  EXPECT_THROW(content([&written](std::string_view) {
                 if (++written == 3) throw std::runtime_error("disco pieno");
               }),
               std::runtime_error);
  EXPECT_EQ(written, 3);
  EXPECT_LT(made, 10);
}

}  // namespace
