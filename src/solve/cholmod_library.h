#pragma once
// The sparse factorisation's library (CHOLMOD) and the chain of libraries it
// needs are loaded the first time a frame is solved, not when the program
// starts: the editor, --check and --draw start without them, in about a third
// of the time and with 1.4 MB less.
//
// The few CHOLMOD functions the factorisation calls are defined here and pass
// the call on to the library's own, found on first use.
#include <initializer_list>
#include <string>

// Empty once the library and every function the factorisation calls are
// there; otherwise why not (the loader's own words).
const std::string& CholmodLoadFailure();

// Why `library` (a file name the dynamic loader looks up) cannot be loaded or
// lacks one of `functions`; empty when it has them all.
std::string LibraryLoadFailure(const char* library, std::initializer_list<const char*> functions);
