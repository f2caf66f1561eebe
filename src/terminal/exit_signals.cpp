#include "terminal/exit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "console/fatal_error.h"

namespace {

// Every signal whose default action ends the process, and the real-time ones
// the C library leaves to programs. Not among them: the faults a program
// causes itself (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGSYS, SIGABRT),
// whose handler could only return to the fault, and SIGXFSZ, which is ignored.
std::vector<int> EndingSignals() {
  std::vector<int> numbers = {SIGINT, SIGTERM, SIGHUP,   SIGQUIT, SIGUSR1, SIGUSR2,  SIGPIPE,
                              SIGALRM, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGXCPU, SIGSTKFLT};
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) numbers.push_back(number);
  return numbers;
}

int wakeRead = -1;
int wakeWrite = -1;
struct sigaction previousResize {};
bool resizeChained = false;
volatile std::sig_atomic_t resized = 0;
// Set with every byte written to the pipe, so that the keys need not look
// into an empty pipe each time.
volatile std::sig_atomic_t woken = 0;

void WriteWakeByte(int number) {
  const int savedErrno = errno;
  woken = 1;
  const unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] const ssize_t written = write(wakeWrite, &byte, 1);  // a full pipe already wakes
  errno = savedErrno;
}

extern "C" void OnEndingSignal(int number) { WriteWakeByte(number); }

extern "C" void OnResize(int number, siginfo_t* info, void* context) {
  resized = 1;
  WriteWakeByte(number);
  if ((previousResize.sa_flags & SA_SIGINFO) != 0) {
    if (previousResize.sa_sigaction != nullptr) previousResize.sa_sigaction(number, info, context);
  } else if (previousResize.sa_handler != SIG_DFL && previousResize.sa_handler != SIG_IGN) {
    previousResize.sa_handler(number);
  }
}

void MakePipe() {
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) throw FatalError("Impossibile preparare il terminale");
  wakeRead = ends[0];
  wakeWrite = ends[1];
}

}  // namespace

ExitSignals::ExitSignals() {
  MakePipe();
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int number : EndingSignals()) sigaction(number, &action, nullptr);
}

void ExitSignals::IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

ExitSignals::~ExitSignals() {
  // A signal from now on has its default action again, instead of a byte to a closed pipe.
  for (const int number : EndingSignals()) std::signal(number, SIG_DFL);
  if (resizeChained) sigaction(SIGWINCH, &previousResize, nullptr);
  close(wakeRead);
  close(wakeWrite);
  wakeRead = wakeWrite = -1;
}

void ExitSignals::WakeOnResize() {
  if (resizeChained) return;  // chaining twice would call our own handler forever
  struct sigaction action {};
  action.sa_sigaction = OnResize;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_SIGINFO;
  if (sigaction(SIGWINCH, &action, &previousResize) == 0) resizeChained = true;
}

bool ExitSignals::TakeResize() {
  if (resized == 0) return false;
  resized = 0;
  return true;
}

int ExitSignals::wakeDescriptor() const { return wakeRead; }

std::optional<int> ExitSignals::TakeEndingSignal() {
  if (woken == 0) return pending_;
  // A signal after this still finds its byte read below, or sets woken again.
  woken = 0;
  unsigned char byte = 0;
  while (read(wakeRead, &byte, 1) == 1) {
    if (byte != SIGWINCH && !pending_) pending_ = byte;
  }
  return pending_;
}

void ExitSignals::EndBy(int number) {
  std::signal(number, SIG_DFL);
  std::raise(number);
  std::_Exit(128 + number);  // the default action of this signal did not end the process
}
