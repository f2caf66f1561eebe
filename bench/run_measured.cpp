// Runs a program once and prints on one line what the run cost:
//   exit status, wall milliseconds, CPU milliseconds (user + system), the peak
//   resident memory in kilobytes, 1 when the run was stopped at the time limit.
// With --keys, the program runs on a pseudo-terminal of 80 x 25 and, once it
// has drawn its first screen, is typed KEYS and then THEN again and again
// until it ends; the wall time then runs from the first key to the end.
//   run_measured [--limit SECONDS] [--memory MEGABYTES] [--cwd FOLDER] [--keys KEYS --then KEYS]
//                PROGRAM [ARGUMENTS...]
// Written without the C++ library, so that this process stays small: the peak
// that the kernel reports for a child is never below its parent's at the fork.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

struct Options {
  double limitSeconds = 60;
  double memoryMegabytes = 0;  // 0: no limit
  const char* folder = nullptr;
  const char* keys = nullptr;
  const char* then = "";
  char** program = nullptr;
};

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double Milliseconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  int i = 1;
  for (; i + 1 < argc && argv[i][0] == '-' && argv[i][1] == '-'; i += 2) {
    if (std::strcmp(argv[i], "--limit") == 0) {
      options.limitSeconds = std::atof(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--memory") == 0) {
      options.memoryMegabytes = std::atof(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--cwd") == 0) {
      options.folder = argv[i + 1];
    } else if (std::strcmp(argv[i], "--keys") == 0) {
      options.keys = argv[i + 1];
    } else if (std::strcmp(argv[i], "--then") == 0) {
      options.then = argv[i + 1];
    } else {
      return false;
    }
  }
  if (i >= argc) return false;
  options.program = argv + i;
  return true;
}

// In the child: the limit on memory, the terminal or /dev/null, then the program.
[[noreturn]] void StartProgram(const Options& options, int terminal) {
  if (options.memoryMegabytes > 0) {
    const auto bytes = static_cast<rlim_t>(options.memoryMegabytes * 1024 * 1024);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
  }
  if (options.folder != nullptr && chdir(options.folder) != 0) _exit(126);
  if (terminal >= 0) {
    setsid();
    ioctl(terminal, TIOCSCTTY, 0);
    dup2(terminal, 0);
    dup2(terminal, 1);
    dup2(terminal, 2);
    if (terminal > 2) close(terminal);
    setenv("TERM", "xterm-256color", 1);
  } else {
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, 0);
    dup2(nothing, 1);
  }
  execvp(options.program[0], options.program);
  _exit(127);
}

// Keeps the keys coming and what the program draws read, until it ends.
class Typist {
 public:
  Typist(int master, const char* keys, const char* then) : master_(master), keys_(keys), then_(then) {}
  // One pass: reads what was sent, writes what fits; false once the terminal closed.
  bool Step(int waitMs) {
    pollfd watched{master_, static_cast<short>(POLLIN | (drawn_ ? POLLOUT : 0)), 0};
    if (poll(&watched, 1, waitMs) < 0) return errno == EINTR;
    if ((watched.revents & POLLIN) != 0) {
      char sink[65536];
      if (read(master_, sink, sizeof sink) <= 0) return false;
      if (!drawn_) firstKey_ = Now();
      drawn_ = true;
    } else if ((watched.revents & (POLLHUP | POLLERR)) != 0) {
      return false;
    }
    if ((watched.revents & POLLOUT) != 0) Type();
    return true;
  }
  double firstKey() const { return firstKey_; }

 private:
  // The keys first, then as many repetitions of THEN as the terminal takes
  // in one write: a key at a time would let a fast program catch up with the
  // typist and wait, which a paste or typing ahead never does.
  void Type() {
    if (*keys_ != '\0') {
      const ssize_t written = write(master_, keys_, std::strlen(keys_));
      if (written > 0) keys_ += written;
      return;
    }
    const std::size_t length = std::strlen(then_);
    if (length == 0) return;
    char block[1024];
    std::size_t filled = 0;
    while (filled + length <= sizeof block) {
      std::memcpy(block + filled, then_, length);
      filled += length;
    }
    // A part of THEN left over goes on with the next write, as typed.
    const ssize_t written = write(master_, block + offset_, filled - offset_);
    if (written > 0) offset_ = (offset_ + static_cast<std::size_t>(written)) % length;
  }
  int master_;
  const char* keys_;
  const char* then_;
  std::size_t offset_ = 0;  // into THEN, where the next write goes on
  bool drawn_ = false;
  double firstKey_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: run_measured [--limit S] [--memory MB] [--cwd DIR] [--keys K --then K] PROGRAM [ARGS...]\n");
    return 2;
  }
  int master = -1;
  int terminal = -1;
  if (options.keys != nullptr) {
    winsize size{25, 80, 0, 0};
    if (openpty(&master, &terminal, nullptr, nullptr, &size) != 0) return 3;
  }
  double begin = Now();
  const pid_t child = fork();
  if (child < 0) return 3;
  if (child == 0) {
    if (master >= 0) close(master);
    StartProgram(options, terminal);
  }
  if (terminal >= 0) close(terminal);
  if (master >= 0) fcntl(master, F_SETFL, O_NONBLOCK);
  Typist typist(master, options.keys != nullptr ? options.keys : "", options.then);
  bool typing = master >= 0;
  int status = 0;
  rusage usage{};
  bool stopped = false;
  for (;;) {
    const pid_t ended = wait4(child, &status, WNOHANG, &usage);
    if (ended == child) break;
    if (!stopped && Now() - begin > options.limitSeconds) {
      kill(child, SIGKILL);
      stopped = true;
    }
    if (typing) {
      typing = typist.Step(5);
    } else {
      usleep(1000);
    }
  }
  if (master >= 0 && typist.firstKey() > 0) begin = typist.firstKey();
  const double wallMs = (Now() - begin) * 1e3;
  const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%d %.3f %.3f %ld %d\n", exitStatus, wallMs, Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime),
              usage.ru_maxrss, stopped ? 1 : 0);
  return 0;
}
