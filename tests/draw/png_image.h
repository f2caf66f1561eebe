/*
 * DecodePng walks the chunks once, taking the size and colour type from IHDR and joining the IDAT
 * bodies into one zlib stream. It then inflates that stream, has Unfilter rebuild the lines in
 * place and blends each pixel with white. Lines are rebuilt from top to bottom, since a filter may
 * refer to the finished line above. On success `error` is left as it was.
 */
#pragma once
// Reads the PNG files that rsvg-convert writes (8 bits per channel, RGB or
// RGBA, not interlaced) into plain pixels, so that tests can look at them.
// zlib undoes the compression; the line filters are undone here.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row after row, composed over white
  const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

namespace png_detail {

// The step through unsigned char keeps a byte of 0x80 or more from being sign-extended where char
// is signed. The bytes 0, 0, 1, 2 give 258.
inline std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// Ties go to left, then to up, as in the encoder; another order would rebuild wrong bytes. For
// left 10, up 20, upLeft 12 the estimate is 18, at distances 8, 2 and 6, so up wins.
inline int Paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left);
  const int toUp = std::abs(estimate - up);
  const int toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

// Undoes the filter of every line in place; false for an unknown filter.
inline bool Unfilter(std::vector<unsigned char>& data, std::size_t lineBytes, int height, int pixelBytes) {
  const std::size_t stride = lineBytes + 1;
  for (int y = 0; y < height; ++y) {
    unsigned char* line = data.data() + static_cast<std::size_t>(y) * stride + 1;
    const unsigned char* previous = y > 0 ? line - stride : nullptr;
    const int filter = line[-1];
    for (std::size_t i = 0; i < lineBytes; ++i) {
      // Left is the same channel one pixel back, already rebuilt because the work is in place.
      // Neighbours outside the image count as 0.
      const int left = i >= static_cast<std::size_t>(pixelBytes) ? line[i - pixelBytes] : 0;
      const int up = previous ? previous[i] : 0;
      const int upLeft = previous && i >= static_cast<std::size_t>(pixelBytes) ? previous[i - pixelBytes] : 0;
      int add = 0;
      switch (filter) {
        case 0: break;
        case 1: add = left; break;
        case 2: add = up; break;
        case 3: add = (left + up) / 2; break;
        case 4: add = Paeth(left, up, upLeft); break;
        default: return false;
      }
      // The sum wraps at 256, as the filters require: 250 plus 10 is stored as 4.
      line[i] = static_cast<unsigned char>(line[i] + add);
    }
  }
  return true;
}

}  // namespace png_detail

// The image of the PNG file bytes, or nothing (with `error` saying why).
inline std::optional<PngImage> DecodePng(const std::string& bytes, std::string& error) {
  using png_detail::BigEndian;
  if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
    error = "not a PNG file";
    return std::nullopt;
  }
  PngImage image;
  int colourType = -1;
  std::string compressed;
  for (std::size_t at = 8; at + 8 <= bytes.size();) {
    const std::uint32_t length = BigEndian(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    // Length, type and checksum take 12 bytes besides the body. A chunk that runs past the end
    // stops the walk, and the checks below judge what was gathered.
    if (at + 12 + length > bytes.size()) break;
    const std::string body = bytes.substr(at + 8, length);
    if (type == "IHDR") {
      image.width = static_cast<int>(BigEndian(body, 0));
      image.height = static_cast<int>(BigEndian(body, 4));
      if (body[8] != 8 || body[12] != 0) {
        error = "only 8 bits per channel, not interlaced";
        return std::nullopt;
      }
      colourType = body[9];
    } else if (type == "IDAT") {
      compressed += body;
    } else if (type == "IEND") {
      break;
    }
    at += 12 + length;
  }
  // Without an IHDR the type is still -1 and is refused here too.
  if (colourType != 2 && colourType != 6) {
    error = "only RGB or RGBA images";
    return std::nullopt;
  }
  const int pixelBytes = colourType == 6 ? 4 : 3;
  const std::size_t lineBytes = static_cast<std::size_t>(image.width) * pixelBytes;
  std::vector<unsigned char> data((lineBytes + 1) * static_cast<std::size_t>(image.height));
  // uncompress takes the room available from `size` and puts the count of bytes written there, so
  // a stream that is too short is caught by the comparison.
  uLongf size = data.size();
  if (uncompress(data.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()) != Z_OK ||
      size != data.size()) {
    error = "the image data does not inflate to its size";
    return std::nullopt;
  }
  if (!png_detail::Unfilter(data, lineBytes, image.height, pixelBytes)) {
    error = "unknown line filter";
    return std::nullopt;
  }
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    const unsigned char* line = data.data() + static_cast<std::size_t>(y) * (lineBytes + 1) + 1;
    for (int x = 0; x < image.width; ++x) {
      const unsigned char* pixel = line + static_cast<std::size_t>(x) * pixelBytes;
      // RGB counts as opaque. Adding 127 rounds to the nearest: channel 101 at alpha 128 is 45313
      // / 255, about 177.7, and becomes 178.
      const int alpha = pixelBytes == 4 ? pixel[3] : 255;
      // Over white, as a viewer shows it.
      auto over = [alpha](int channel) { return (channel * alpha + 255 * (255 - alpha) + 127) / 255; };
      image.pixels.push_back({over(pixel[0]), over(pixel[1]), over(pixel[2])});
    }
  }
  return image;
}
