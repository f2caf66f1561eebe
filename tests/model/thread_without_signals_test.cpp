// A helper thread takes no signal: a signal sent to the program lands on its
// own thread, whose handlers and mask stay as they were.
#include <gtest/gtest.h>
#include <pthread.h>

#include <csignal>

#include "model/thread_without_signals.h"

namespace {

TEST(ThreadWithoutSignals, TheHelperBlocksEverySignalAndTheCallersMaskStays) {
  sigset_t callersMaskBefore{};
  pthread_sigmask(SIG_BLOCK, nullptr, &callersMaskBefore);
  sigset_t helpersMask{};
  ThreadWithoutSignals([&helpersMask] { pthread_sigmask(SIG_BLOCK, nullptr, &helpersMask); }).join();
  sigset_t callersMask{};
  pthread_sigmask(SIG_BLOCK, nullptr, &callersMask);
  // Those that end the program, those it watches, and the real-time ones.
  for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGWINCH, SIGXFSZ,
                           SIGCHLD, SIGRTMIN, SIGRTMAX}) {
    EXPECT_EQ(sigismember(&helpersMask, number), 1) << "signal " << number << " reaches the helper";
    EXPECT_EQ(sigismember(&callersMask, number), sigismember(&callersMaskBefore, number)) << "signal " << number;
  }
}

}  // namespace
