#pragma once
// A file's content made on a thread of its own a few pieces ahead of the
// thread that writes it, so that the making of the next pieces and the
// system's taking of the last ones go on at the same time.
#include "model/safe_save.h"

// The same content as `content`, piece for piece and in order. `content` runs
// on a second thread with every signal blocked, so that signals reach the
// program's own thread as before; the sink is called on the caller's thread,
// which therefore makes every system call of the writing. An exception of
// `content` reaches the caller after the pieces made before it; an exception
// of the sink stops `content` at its next piece and reaches the caller. Where
// no thread can be started, `content` runs on the caller's thread.
// `content` must read nothing that the sink changes.
FileContent MadeAhead(FileContent content);
