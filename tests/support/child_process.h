#pragma once
// Running a piece of a test in a forked child, so that what it changes in the
// process (a file size limit, a signal's action, the user it runs as) binds
// nothing else. The child sends back one text; the parent makes the checks.
#include <sys/types.h>

#include <functional>
#include <string>

struct ChildOutcome {
  std::string text;  // what the body returned, or "exception: ..." when it threw
  int status = 0;    // as waitpid gives it
};

ChildOutcome RunInChild(const std::function<std::string()>& body);

// The superuser may write any file and into any folder, so permission checks
// are tested as the unprivileged user "nobody" when the tests run as root
// (the child drops its groups, group and user first). Anyone else runs as
// themself, where permissions bind already.
ChildOutcome RunUnprivileged(const std::function<std::string()>& body);

bool RunningAsSuperuser();
inline constexpr uid_t kNobodyUser = 65534;
inline constexpr gid_t kNobodyGroup = 65534;
