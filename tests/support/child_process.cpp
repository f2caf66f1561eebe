/*
 * Runs a function in a forked child and brings its text back through a pipe, with the wait status
 * beside it. A failed pipe or fork gives a text and status -1 instead.
 */
#include "support/child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

namespace {

ChildOutcome RunForked(const std::function<std::string()>& body, bool dropPrivileges) {
  int ends[2];
  if (::pipe(ends) != 0) return {"exception: pipe", -1};
  const pid_t child = ::fork();
  if (child < 0) return {"exception: fork", -1};
  if (child == 0) {
    ::close(ends[0]);
    std::string text;
    // The user goes last: once root is given up, the groups can no longer be changed.
    if (dropPrivileges && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobodyGroup, kNobodyGroup, kNobodyGroup) != 0 ||
                           ::setresuid(kNobodyUser, kNobodyUser, kNobodyUser) != 0)) {
      text = "exception: could not become nobody";
    } else {
      try {
        text = body();
      } catch (const std::exception& error) {
        text = std::string("exception: ") + error.what();
      }
    }
    // _exit skips the exit handlers and stream buffers inherited from the parent.
    const bool sent = ::write(ends[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(ends[1]);
  ChildOutcome outcome;
  char buffer[512];
  // Reading to the end comes before waitpid, as a child with more text than the pipe holds would
  // block in write.
  for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) outcome.text.append(buffer, got);
  ::close(ends[0]);
  ::waitpid(child, &outcome.status, 0);
  return outcome;
}

}  // namespace

ChildOutcome RunInChild(const std::function<std::string()>& body) { return RunForked(body, false); }

ChildOutcome RunUnprivileged(const std::function<std::string()>& body) {
  return RunForked(body, RunningAsSuperuser());
}

bool RunningAsSuperuser() { return ::geteuid() == 0; }
