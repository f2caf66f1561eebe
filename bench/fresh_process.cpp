/*
 * Starts a helper program, collects what it prints and what the kernel says it used, and turns
 * both into the figures of one read. SpawnAndWait knows nothing of the report's format;
 * ReadInFreshProcess parses it, and throws unless the child exited with 0 and all eight numbers
 * were there. The process times come from this side's clock and wait4, the times of the read
 * itself from the report.
 */
#include "fresh_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

extern char** environ;

namespace {

double Milliseconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

std::string ReadAll(int descriptor) {
  std::string text;
  char chunk[256];
  for (ssize_t got; (got = ::read(descriptor, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(got));
  return text;
}

}  // namespace

SpawnedRun SpawnAndWait(const std::vector<std::string>& arguments) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> argv;
  // argv borrows the strings' own storage, so `arguments` must stay unchanged until posix_spawn
  // has returned.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const auto begin = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  if (spawned != 0) {
    ::close(pipeEnds[0]);
    throw std::runtime_error("posix_spawn " + arguments.front());
  }
  SpawnedRun run;
  // End of file comes only once every write end is closed, which is why the parent's copy goes
  // first. Reading before wait4 keeps a child with a long report from blocking on a full pipe.
  run.report = ReadAll(pipeEnds[0]);
  ::close(pipeEnds[0]);
  ::wait4(child, &run.status, 0, &run.usage);
  run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  return run;
}

FreshRead ReadInFreshProcess(const std::string& helper, const std::string& fileName, const std::string& written) {
  std::vector<std::string> arguments{helper, fileName};
  if (!written.empty()) arguments.push_back(written);
  const SpawnedRun run = SpawnAndWait(arguments);
  FreshRead read;
  read.processWallMs = run.wallMs;
  read.processCpuMs = Milliseconds(run.usage.ru_utime) + Milliseconds(run.usage.ru_stime);
  // Parsed only so that the later numbers fall into place and the count comes to 8; the value is
  // dropped.
  int nodes = 0;
  if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0 ||
      std::sscanf(run.report.c_str(), "%lf %lf %ld %ld %lf %d %lf %lf", &read.readWallMs, &read.readCpuMs,
                  &read.minorFaults, &read.majorFaults, &read.peakGrowthBytes, &nodes, &read.writeWallMs,
                  &read.writeCpuMs) != 8) {
    throw std::runtime_error("read_once failed on " + fileName);
  }
  return read;
}
