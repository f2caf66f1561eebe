#pragma once
// A helper thread that no signal can land on: the program's own thread takes
// every signal as before (its handlers, and a save stopped at any step, keep
// their meaning).
#include <pthread.h>
#include <signal.h>

#include <thread>
#include <utility>

// Runs `body` on a new thread that blocks every signal. The mask is set before
// the thread starts, so that no signal can reach it in between; the caller's
// own mask is left as it was. Throws std::system_error when no thread can be
// started.
template <class Body>
std::thread ThreadWithoutSignals(Body body) {
  sigset_t every{};
  sigset_t previous{};
  sigfillset(&every);
  pthread_sigmask(SIG_SETMASK, &every, &previous);
  try {
    std::thread thread(std::move(body));
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return thread;
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    throw;
  }
}
