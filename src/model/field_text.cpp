#include "model/field_text.h"

#include <cstring>

FieldText& FieldText::operator=(const FieldText& other) { return *this = other.view(); }

FieldText& FieldText::operator=(FieldText&& other) noexcept {
  if (this != &other) {
    Release();
    word_ = other.word_;
    other.SetInline({});
  }
  return *this;
}

// `text` may be a part of this very value: the new one is made first.
FieldText& FieldText::operator=(std::string_view text) {
  FieldText replacement(text);
  return *this = std::move(replacement);
}

void FieldText::SetInline(std::string_view text) {
  word_ = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(&word_);
  bytes[kTagByte] = static_cast<unsigned char>(1 + 2 * text.size());
  if (!text.empty()) std::memcpy(bytes + kFirstTextByte, text.data(), text.size());
}

void FieldText::Set(std::string_view text) {
  if (text.size() <= kInlineCapacity) {
    SetInline(text);
  } else {
    word_ = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(new std::string(text)));
  }
}

void FieldText::Release() {
  if (!IsInline()) delete &Heap();
}
