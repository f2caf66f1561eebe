// A helper thread takes no signal and little address space: a signal sent to
// the program lands on its own thread, whose mask stays as it was, and the
// program's memory limits mean what they meant.
#include <gtest/gtest.h>
#include <pthread.h>

#include <csignal>
#include <mutex>
#include <string>

#include "model/helper_thread.h"
#include "support/process_status.h"

namespace {

// The address space of this process, in kB.
long AddressSpace() { return ProcessStatusNumber("VmSize:"); }

struct Seen {
  std::mutex mutex;
  sigset_t mask{};
  bool ran = false;
};

void NoteMask(void* argument) {
  auto* seen = static_cast<Seen*>(argument);
  const std::lock_guard lock(seen->mutex);
  pthread_sigmask(SIG_BLOCK, nullptr, &seen->mask);
  seen->ran = true;
}

TEST(HelperThread, BlocksEverySignalAndLeavesTheCallersMask) {
  sigset_t callersBefore{};
  pthread_sigmask(SIG_BLOCK, nullptr, &callersBefore);
  Seen seen;
  {
    HelperThread helper;
    ASSERT_TRUE(helper.Start(&NoteMask, &seen));
  }
  ASSERT_TRUE(seen.ran);
  sigset_t callersAfter{};
  pthread_sigmask(SIG_BLOCK, nullptr, &callersAfter);
  // Those that end the program, those it watches, and the real-time ones.
  for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGWINCH, SIGXFSZ,
                           SIGCHLD, SIGRTMIN, SIGRTMAX}) {
    EXPECT_EQ(sigismember(&seen.mask, number), 1) << "signal " << number << " reaches the helper";
    EXPECT_EQ(sigismember(&callersAfter, number), sigismember(&callersBefore, number)) << "signal " << number;
  }
}

// A thread with the usual 8 MB stack, or one that allocates and so gets a heap
// of its own (64 MB), would leave that much more address space behind.
TEST(HelperThread, LeavesLittleAddressSpaceBehind) {
  const long before = AddressSpace();
  for (int i = 0; i < 3; ++i) {
    Seen seen;
    HelperThread helper;
    ASSERT_TRUE(helper.Start(&NoteMask, &seen));
    helper.Join();
    EXPECT_TRUE(seen.ran);
  }
  EXPECT_LT(AddressSpace() - before, 1024);
}

}  // namespace
