#pragma once
// Pieces of one output made on several threads at once and handed to one
// sink in their order, as each is ready: the making of later pieces overlaps
// the writing of earlier ones.
#include <cstddef>
#include <functional>

#include "model/output_buffer.h"
#include "model/safe_save.h"

// Puts the bytes of piece `index` into `bytes` (empty when it is called). It
// is called on any of the threads, for different pieces at once.
using PieceMaker = std::function<void(std::size_t index, OutputBuffer& bytes)>;

struct PieceCrew {
  int threads = 1;               // the caller's among them
  std::size_t bufferBytes = 0;   // the size each piece's buffer is made with
};

// Makes pieces 0 to count - 1 with `make` on `crew.threads` threads and hands
// each to `sink` on the caller's thread, in order, never two at once. At most
// a few buffers a thread are held, never the whole output. The caller makes
// pieces too while it waits. Threads that cannot be started leave the work to
// those that could. An exception from `make` on any thread or from `sink`
// stops the making, and reaches the caller once every thread has ended.
void MakePiecesInOrder(std::size_t count, const PieceMaker& make, const ByteSink& sink, const PieceCrew& crew);

// The processors this process may run on (its affinity, not the machine's).
int CoresToRunOn();
