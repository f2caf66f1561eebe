#include "fresh_process.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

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

FreshRead ReadInFreshProcess(const std::string& helper, const std::string& fileName) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> arguments{const_cast<char*>(helper.c_str()), const_cast<char*>(fileName.c_str()), nullptr};
  const auto begin = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, helper.c_str(), &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  if (spawned != 0) {
    ::close(pipeEnds[0]);
    throw std::runtime_error("posix_spawn " + helper);
  }
  const std::string report = ReadAll(pipeEnds[0]);
  ::close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - begin;
  FreshRead read;
  read.processWallMs = wall.count();
  read.processCpuMs = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
  int nodes = 0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(report.c_str(), "%lf %lf %ld %ld %lf %d", &read.readWallMs, &read.readCpuMs, &read.minorFaults,
                  &read.majorFaults, &read.peakGrowthBytes, &nodes) != 6) {
    throw std::runtime_error("read_once failed on " + fileName);
  }
  return read;
}
