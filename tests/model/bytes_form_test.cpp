// The form of bytes given in pieces: the same wherever the pieces are cut,
// another for any other bytes, a zero byte added at the end included.
#include "model/bytes_form.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

BytesForm FormInPiecesOf(std::string_view bytes, std::size_t pieceLength) {
  BytesFormMaker maker;
  for (std::size_t at = 0; at < bytes.size(); at += pieceLength) maker.Add(bytes.substr(at, pieceLength));
  return maker.Form();
}

TEST(BytesForm, DoesNotDependOnWhereThePiecesAreCut) {
  std::string bytes = "Telaio a due campate\r\n 6 \r\n 5 \r\n 0 \r\n 1 \r\n0.25\r\n";
  for (int node = 1; node <= 12; ++node) bytes += std::to_string(node * 0.75) + "\r\n111\r\n";
  const BytesForm whole = FormInPiecesOf(bytes, bytes.size());
  EXPECT_EQ(whole.length, bytes.size());
  for (std::size_t pieceLength : {1, 2, 3, 5, 7, 8, 9, 16, 17, 31, 32, 33, 64, 100}) {
    EXPECT_EQ(FormInPiecesOf(bytes, pieceLength), whole) << "pieces of " << pieceLength;
  }
  BytesFormMaker unevenly;
  for (std::string_view piece : {std::string_view(bytes).substr(0, 3), std::string_view(bytes).substr(3, 0),
                                 std::string_view(bytes).substr(3, 20), std::string_view(bytes).substr(23)}) {
    unevenly.Add(piece);
  }
  EXPECT_EQ(unevenly.Form(), whole);
}

TEST(BytesForm, TellsOtherBytesApart) {
  const std::string bytes = "0.25\r\n111\r\n";
  const BytesForm form = FormInPiecesOf(bytes, 4);
  for (const std::string& other : {std::string("0.26\r\n111\r\n"), std::string("0.25\r\n111\r\n") + '\0',
                                   std::string("0.25\r\n111\r"), std::string("111\r\n0.25\r\n"), std::string()}) {
    EXPECT_NE(FormInPiecesOf(other, 4), form) << other;
  }
  // Words that change places within a block, and whole blocks that do.
  const std::string words = "0.250000" "1.500000" "2.750000" "4.000000";
  const std::string swappedWords = "1.500000" "0.250000" "2.750000" "4.000000";
  EXPECT_NE(FormInPiecesOf(words, 5), FormInPiecesOf(swappedWords, 5));
  const std::string blocks = words + swappedWords;
  EXPECT_NE(FormInPiecesOf(blocks, 7), FormInPiecesOf(swappedWords + words, 7));
}

}  // namespace
