#pragma once
// The text of one value of the model (a coordinate, a restraint code, a member
// type...), byte for byte as typed or read. It reads and compares like a
// std::string_view of its bytes and is built from any text.
//
// A frame holds hundreds of thousands of such values, nearly all of 1 to 7
// bytes, so a value takes 8 bytes: up to 7 bytes of text are held inside it,
// a longer text in a std::string of its own on the heap (a std::string in
// place would take 32 bytes for every value).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

class FieldText {
 public:
  static constexpr std::size_t kInlineCapacity = 7;

  FieldText() = default;
  FieldText(std::string_view text) : word_(WordFor(text)) {}  // implicit, as std::string is
  FieldText(const std::string& text) : FieldText(std::string_view(text)) {}
  FieldText(const char* text) : FieldText(std::string_view(text)) {}
  FieldText(const FieldText& other) : word_(WordFor(other.view())) {}
  FieldText(FieldText&& other) noexcept : word_(other.word_) { other.word_ = kEmpty; }
  FieldText& operator=(const FieldText& other) { return *this = other.view(); }
  FieldText& operator=(FieldText&& other) noexcept;
  // `text` may be a part of this very value: it is copied before the old text goes.
  FieldText& operator=(std::string_view text) {
    const std::uint64_t word = WordFor(text);
    Release();
    word_ = word;
    return *this;
  }
  FieldText& operator=(const std::string& text) { return *this = std::string_view(text); }
  FieldText& operator=(const char* text) { return *this = std::string_view(text); }
  ~FieldText() { Release(); }

  std::string_view view() const {
    if (IsInline()) return {InlineText(), static_cast<std::size_t>((word_ & kSizeBits) >> 1)};
    return Heap();
  }
  operator std::string_view() const { return view(); }
  operator std::string() const { return str(); }
  std::string str() const { return std::string(view()); }

  std::size_t size() const { return view().size(); }
  bool empty() const { return size() == 0; }
  const char* data() const { return view().data(); }
  const char* begin() const { return data(); }
  const char* end() const { return data() + size(); }
  char operator[](std::size_t index) const { return view()[index]; }
  void clear() { *this = std::string_view(); }

  // A text held inside the value (at most kInlineCapacity bytes) as one number:
  // text byte i in bits 8i to 8i + 7, zeros above the text; 0 for an empty or
  // a longer text, or on a machine that does not store numbers lowest byte
  // first. For code that moves a value's bytes at once.
  std::uint64_t PackedInlineBytes() const {
    if (std::endian::native != std::endian::little || !IsInline()) return 0;
    return word_ >> 8;
  }

  // The 0 to 7 bytes of `text` as one number, text byte i in bits 8i to
  // 8i + 7, zeros above, without a loop per byte where the machine stores
  // numbers lowest byte first: two loads of 4 bytes that may overlap, or for
  // 1 to 3 bytes the first, middle and last byte (a byte that lands twice
  // lands on itself).
  static std::uint64_t PackedBytes(std::string_view text) {
    const char* in = text.data();
    const std::size_t size = text.size();
    const auto byte = [in](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(in[at])} << 8 * at; };
    if constexpr (std::endian::native != std::endian::little) {
      std::uint64_t packed = 0;
      for (std::size_t i = 0; i < size; ++i) packed |= byte(i);
      return packed;
    }
    const auto load = [in](std::size_t at) {
      std::uint32_t bytes = 0;
      std::memcpy(&bytes, in + at, sizeof bytes);
      return std::uint64_t{bytes};
    };
    if (size >= 4) return load(0) | load(size - 4) << 8 * (size - 4);
    if (size == 0) return 0;
    return byte(0) | byte(size / 2) | byte(size - 1);
  }

  friend bool operator==(const FieldText& a, const FieldText& b) { return a.view() == b.view(); }
  friend bool operator==(const FieldText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const FieldText& a, const char* b) { return a.view() == b; }
  friend bool operator==(const FieldText& a, const std::string& b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& out, const FieldText& text) { return out << text.view(); }

 private:
  template <class Texts>
  friend class OneWordTexts;  // keeps a block of texts, or bits of its holder, in the word of an inline text

  // The 8 bytes are either the address of a std::string on the heap (an
  // object's address is aligned, so its lowest bit is 0) or an inline text:
  // the lowest byte of the word is 1 + 2 * size, the other 7 bytes of the word
  // hold the text. Bits 4 to 7 of the lowest byte are 0 in a word made here
  // and not read as the text's: OneWordTexts keeps its holder's bits there.
  static constexpr std::uint64_t kEmpty = 1;
  static constexpr std::uint64_t kSizeBits = 0x0F;
  static constexpr std::size_t kFirstTextByte = std::endian::native == std::endian::little ? 1 : 0;

  // The word that holds `text`; the text is copied, never referred to. The
  // inline case is nearly every value a file holds, so it is built here, in
  // the caller's code.
  static std::uint64_t WordFor(std::string_view text) {
    return text.size() <= kInlineCapacity ? InlineWordFor(text) : HeapWordFor(text);
  }
  static std::uint64_t HeapWordFor(std::string_view text);
  // The bytes are put in place by shifts: stored one by one into the word in
  // memory, the word could not be read back whole until the last store is done.
  static std::uint64_t InlineWordFor(std::string_view text) {
    std::uint64_t word = 1 + 2 * text.size();
    if constexpr (std::endian::native == std::endian::little) {
      word |= PackedBytes(text) << 8;
    } else {
      for (std::size_t i = 0; i < text.size(); ++i) {
        word |= std::uint64_t{static_cast<unsigned char>(text[i])} << BitOfTextByte(i);
      }
    }
    return word;
  }
  // Where text byte `index` stands in the word, as a shift.
  static constexpr int BitOfTextByte(std::size_t index) {
    const auto byte = static_cast<int>(kFirstTextByte + index);
    return std::endian::native == std::endian::little ? 8 * byte : 56 - 8 * byte;
  }

  bool IsInline() const { return (word_ & 1U) != 0; }
  const char* InlineText() const { return reinterpret_cast<const char*>(&word_) + kFirstTextByte; }
  const std::string& Heap() const { return *reinterpret_cast<const std::string*>(static_cast<std::uintptr_t>(word_)); }
  void Release() {
    if (!IsInline()) ReleaseHeap();
  }
  void ReleaseHeap();

  std::uint64_t word_ = kEmpty;
};
static_assert(sizeof(FieldText) == 8 && sizeof(std::uintptr_t) <= sizeof(std::uint64_t));
