/*
 * Turns PNG and JPEG bytes into RGBA pixels and writes pixels back out as PNG, using the stb
 * libraries. Loading a file funnels into image_decode, which checks size, format and header before
 * unpacking. Decoding reports failure through a message beside an empty image; encoding reports it
 * through an empty byte vector, which png_write logs.
 */
#include "platform/render/pixel_image.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/base/log.hpp"

namespace reef::render {

namespace {
constexpr uint8_t kPngMagic[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t kJpegMagic[] = {0xff, 0xd8, 0xff};

// The length test comes first so short input is not read past its end.
bool starts_with(std::span<const uint8_t> bytes, std::span<const uint8_t> magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// Pixels come from stb_image's allocator, so the unique_ptr must release them with its own
// function.
struct StbFree {
  void operator()(uint8_t* p) const { stbi_image_free(p); }
};

// stb may deliver the PNG in several pieces, so each call appends.
void append_bytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* begin = static_cast<const uint8_t*>(data);
  out->insert(out->end(), begin, begin + size);
}
}  // namespace

ImageFormat image_format_sniff(std::span<const uint8_t> bytes) {
  if (starts_with(bytes, kPngMagic)) return ImageFormat::Png;
  if (starts_with(bytes, kJpegMagic)) return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

// Refusals run before the costly unpacking; empty input ends at the format check.
DecodedImage image_decode(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  if (bytes.size() > limits.max_bytes)
    return {std::nullopt, fmt::format("{} bytes is over the {} byte limit", bytes.size(), limits.max_bytes)};
  if (image_format_sniff(bytes) == ImageFormat::Unknown) return {std::nullopt, "expected PNG or JPEG data"};
  // stb_image takes the length as an int, so the cast below must not overflow.
  if (bytes.size() > size_t(INT32_MAX)) return {std::nullopt, "too large to decode"};
  int len = int(bytes.size());
  int w = 0, h = 0, comp = 0;
  // The header alone tells the size, so oversized pictures are refused before any pixel is unpacked.
  if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &comp))
    return {std::nullopt, fmt::format("undecodable picture ({})", stbi_failure_reason())};
  if (w <= 0 || h <= 0 || w > limits.max_dimension || h > limits.max_dimension)
    return {std::nullopt, fmt::format("{}x{} pixels is over the {} pixel limit", w, h, limits.max_dimension)};
  // The final 4 forces RGBA; comp still reports the source's channel count and is not used.
  std::unique_ptr<uint8_t, StbFree> pixels(stbi_load_from_memory(bytes.data(), len, &w, &h, &comp, 4));
  if (!pixels) return {std::nullopt, fmt::format("undecodable picture ({})", stbi_failure_reason())};
  Image image{w, h, 4, {}};
  // Widening before multiplying avoids int overflow; 2x3 pixels copy 24 bytes.
  image.pixels.assign(pixels.get(), pixels.get() + size_t(w) * size_t(h) * 4);
  return {std::move(image), {}};
}

DecodedImage image_load(const std::string& path, const ImageLimits& limits) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {std::nullopt, "cannot open the file"};
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return {std::nullopt, "cannot read the file"};
  return image_decode(bytes, limits);
}

// Swaps rows in place, inward from both ends: with height 5, rows 0 and 4, then 1 and 3, while 2
// stays. pixels must hold width * height * channels bytes.
void image_flip_rows(Image& image) {
  size_t row = size_t(image.width) * image.channels;
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(image.pixels.begin() + top * row, image.pixels.begin() + (top + 1) * row,
                     image.pixels.begin() + bottom * row);
}

std::vector<uint8_t> png_encode(const Image& image) {
  std::vector<uint8_t> out;
  // A buffer shorter than its stated shape would make stb read past its end.
  bool shaped = image.width > 0 && image.height > 0 && (image.channels == 3 || image.channels == 4) &&
                image.pixels.size() == size_t(image.width) * image.height * image.channels;
  if (!shaped) return out;
  int stride = image.width * image.channels;
  if (!stbi_write_png_to_func(append_bytes, &out, image.width, image.height, image.channels,
                              image.pixels.data(), stride))
    out.clear();
  return out;
}

bool png_write(const Image& image, const std::string& path, Log& log) {
  std::vector<uint8_t> png = png_encode(image);
  if (png.empty()) {
    log.error("cannot encode a {}x{} picture as PNG for {}", image.width, image.height, path);
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  // Closing before the test flushes buffered bytes, so a full disk shows up as a failure.
  file.close();
  if (!file) {
    log.error("cannot write the picture {}", path);
    return false;
  }
  return true;
}

}  // namespace reef::render
