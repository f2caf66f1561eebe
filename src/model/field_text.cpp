#include "model/field_text.h"

std::uint64_t FieldText::WordFor(std::string_view text) {
  if (text.size() > kInlineCapacity) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(new std::string(text)));
  }
  std::uint64_t word = 1 + 2 * text.size();
  auto* bytes = reinterpret_cast<char*>(&word) + kFirstTextByte;
  // A loop, not memcpy: at most 7 bytes, fewer than a call of the library copy costs.
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = text[i];
  return word;
}

FieldText& FieldText::operator=(FieldText&& other) noexcept {
  if (this != &other) {
    Release();
    word_ = other.word_;
    other.word_ = kEmpty;
  }
  return *this;
}

// `text` may be a part of this very value: it is copied before the old text goes.
FieldText& FieldText::operator=(std::string_view text) {
  const std::uint64_t word = WordFor(text);
  Release();
  word_ = word;
  return *this;
}

void FieldText::Release() {
  if (!IsInline()) delete &Heap();
}
