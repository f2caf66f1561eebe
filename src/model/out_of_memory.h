#pragma once
// A failure to allocate memory, ended as the program's other fatal conditions
// are: with its own Italian message instead of a bare exception.
#include <functional>

// The message of a run that ran out of memory.
inline constexpr const char* kOutOfMemory = "Memoria insufficiente: il lavoro è stato interrotto";

// Runs `work`; a failure to allocate memory inside it comes out as a
// FatalError with kOutOfMemory, so that whoever rescues the work on a fatal
// error rescues it then too.
void RunReportingMemoryShortage(const std::function<void()>& work);
