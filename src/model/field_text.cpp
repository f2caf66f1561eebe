/*
 * Handles a long text's heap string: the making, the deleting, and the move that hands the word
 * over without copying.
 */
#include "model/field_text.h"

std::uint64_t FieldText::HeapWordFor(std::string_view text) {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(new std::string(text)));
}

FieldText& FieldText::operator=(FieldText&& other) noexcept {
  if (this != &other) {
    Release();
    word_ = other.word_;
    other.word_ = kEmpty;
  }
  return *this;
}

void FieldText::ReleaseHeap() { delete &Heap(); }
