#pragma once
// Where the report's text goes, a piece at a time, so that a large frame's
// report never stands whole in memory on its way to standard output.
#include <string>
#include <string_view>

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  virtual void Write(std::string_view text) = 0;
};

// Keeps the whole text.
class TextSink : public ReportSink {
 public:
  void Write(std::string_view text) override { text_.append(text); }
  const std::string& text() const { return text_; }
  std::string& text() { return text_; }

 private:
  std::string text_;
};

// Gathers small pieces into a chunk before handing them on.
class ChunkedText {
 public:
  explicit ChunkedText(ReportSink& sink) : sink_(sink) { chunk_.reserve(kChunk); }
  ~ChunkedText() { Flush(); }
  ChunkedText(const ChunkedText&) = delete;
  ChunkedText& operator=(const ChunkedText&) = delete;
  std::string& chunk() { return chunk_; }
  // Hands the chunk on once it is full.
  void Next() {
    if (chunk_.size() >= kChunk) Flush();
  }
  void Flush() {
    if (!chunk_.empty()) sink_.Write(chunk_);
    chunk_.clear();
  }

 private:
  static constexpr std::size_t kChunk = 1 << 16;
  ReportSink& sink_;
  std::string chunk_;
};
