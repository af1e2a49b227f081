#pragma once
// Pictures in memory: decoding PNG/JPEG into pixels and encoding frames as PNG.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/pixel.hpp"

namespace reef {
class Log;
}

namespace reef::render {

// 8-bit pixels, rows stored top-down, `channels` bytes a pixel (3 = RGB, 4 = RGBA).
struct Image {
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<uint8_t> pixels;

  PixelSize size() const { return {width, height}; }
  const uint8_t* at(int x, int y) const { return &pixels[(size_t(y) * width + x) * channels]; }
};

struct ImageLimits {
  size_t max_bytes = SIZE_MAX;  // encoded size
  int max_dimension = 8192;     // width and height
};

struct DecodedImage {
  std::optional<Image> image;  // RGBA
  std::string error;           // why there is no image
};

enum class ImageFormat { Unknown, Png, Jpeg };

// Tells the format from the first bytes; anything but PNG or JPEG is Unknown.
ImageFormat image_format_sniff(std::span<const uint8_t> bytes);
// Decodes PNG or JPEG bytes into RGBA, refusing other formats and anything past `limits`.
DecodedImage image_decode(std::span<const uint8_t> bytes, const ImageLimits& limits);
// Reads and decodes a PNG or JPEG file.
DecodedImage image_load(const std::string& path, const ImageLimits& limits);
// Reverses the row order in place (OpenGL reads frames bottom row first).
void image_flip_rows(Image& image);

// PNG file contents for an RGB or RGBA image; empty when the image is malformed.
std::vector<uint8_t> png_encode(const Image& image);
// Writes `image` as PNG to `path`; false and an error line naming the file when it cannot.
bool png_write(const Image& image, const std::string& path, Log& log);

}  // namespace reef::render
