/*
 * Runs one function on a pthread and waits for its end. The thread reads run_ and argument_
 * through the object's address, so the object must outlive it, which the destructor's Join
 * ensures.
 */
#include "model/helper_thread.h"

#include <malloc.h>
#include <signal.h>

#include <cstddef>
#include <mutex>

namespace {

// Set once, before the first helper starts.
void KeepOneHeap() {
  static std::once_flag once;
  std::call_once(once, [] { mallopt(M_ARENA_MAX, 1); });
}

}  // namespace

bool HelperThread::Start(void (*run)(void* argument), void* argument, std::size_t stackBytes) {
  // A second start before Join would overwrite thread_, and the first thread could no longer be
  // joined.
  if (started_) return false;
  KeepOneHeap();
  run_ = run;
  argument_ = argument;
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_attr_setstacksize(&attributes, stackBytes);
  sigset_t every{};
  sigset_t previous{};
  sigfillset(&every);
  // A new thread inherits its creator's mask, so at no moment can a signal land on it.
  pthread_sigmask(SIG_SETMASK, &every, &previous);
  const auto body = [](void* self) -> void* {
    auto* thread = static_cast<HelperThread*>(self);
    thread->run_(thread->argument_);
    return nullptr;
  };
  started_ = pthread_create(&thread_, &attributes, body, this) == 0;
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  pthread_attr_destroy(&attributes);
  return started_;
}

void HelperThread::Join() {
  if (!started_) return;
  pthread_join(thread_, nullptr);
  started_ = false;
}
