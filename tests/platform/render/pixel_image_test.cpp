/*
 * Tests the picture codec from memory and then through files. A computed gradient supplies pixels
 * whose values depend on column, row and channel, and helpers turn it into PNG bytes that are
 * whole, cut short or padded. Round trips check what survives encoding, while a table of refused
 * inputs checks that decoding gives a reason and no picture. The file tests repeat the main
 * outcomes with real paths.
 */
#include "platform/render/pixel_image.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/log.hpp"
#include "tests/kit/temp_dir.hpp"

namespace reef::render {
namespace {

// One step in x adds 7, in y 31 and in channel 50, so swapped axes or channels change the values.
// Sums wrap at 256: x 12, y 6, channel 2 gives 84 + 186 + 100 = 370, stored as 114.
Image gradient(int width, int height, int channels) {
  Image image{width, height, channels, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c) image.pixels.push_back(uint8_t(x * 7 + y * 31 + c * 50));
  return image;
}

std::vector<uint8_t> png_of(int width, int height) { return png_encode(gradient(width, height, 4)); }

TEST(ImageCodec, PngRoundTripKeepsSizeAndPixels) {
  Image rgb = gradient(13, 7, 3);
  std::vector<uint8_t> png = png_encode(rgb);
  ASSERT_EQ(image_format_sniff(png), ImageFormat::Png);
  DecodedImage back = image_decode(png, {});
  ASSERT_TRUE(back.image) << back.error;
  EXPECT_EQ(back.image->size(), (PixelSize{13, 7}));
  // Decoding gives four channels even for a three-channel PNG, with alpha filled in as 255.
  ASSERT_EQ(back.image->channels, 4);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x) {
      // The two pictures have different strides, so they are compared through at() and not as
      // whole buffers.
      EXPECT_EQ(back.image->at(x, y)[0], rgb.at(x, y)[0]);
      EXPECT_EQ(back.image->at(x, y)[2], rgb.at(x, y)[2]);
      EXPECT_EQ(back.image->at(x, y)[3], 255);
    }
}

// Failure is an empty result. The 4 x 4 picture needs 48 bytes and has 10; the two-channel one has
// its full 8 bytes, so only its channel count is at fault.
TEST(ImageCodec, MalformedImagesDoNotEncode) {
  EXPECT_TRUE(png_encode(Image{}).empty());
  EXPECT_TRUE(png_encode(Image{4, 4, 3, std::vector<uint8_t>(10)}).empty()) << "too few pixels";
  EXPECT_TRUE(png_encode(Image{2, 2, 2, std::vector<uint8_t>(8)}).empty()) << "two channels";
}

struct RefusedCase {
  std::string name;
  std::vector<uint8_t> bytes;
  ImageLimits limits;
  std::string reason;  // part of the error text
};

class ImageRefusal : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ImageRefusal, IsRefusedWithAReason) {
  const RefusedCase& c = GetParam();
  DecodedImage d = image_decode(c.bytes, c.limits);
  EXPECT_FALSE(d.image);
  EXPECT_NE(d.error.find(c.reason), std::string::npos) << d.error;
}

// Forty bytes keep the 8-byte signature and the 25-byte header chunk, so the data is still
// recognised as PNG and fails later, while decoding.
std::vector<uint8_t> truncated_png() {
  std::vector<uint8_t> png = png_of(32, 32);
  png.resize(40);
  return png;
}

// Zeros go after the encoded picture, leaving its start intact; a total below the head's size
// would cut it instead.
std::vector<uint8_t> with_tail(std::vector<uint8_t> head, size_t total) {
  head.resize(total, 0);
  return head;
}

// In the two cap cases the other limit is far out of reach: 4 pixels against 8192, and SIZE_MAX
// for the bytes. The error can then only come from the limit under test.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ImageRefusal,
    ::testing::Values(
        RefusedCase{"empty", {}, {}, "expected PNG or JPEG"},
        RefusedCase{"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, {}, "expected PNG or JPEG"},
        RefusedCase{"bmp", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0}, {}, "expected PNG or JPEG"},
        RefusedCase{"html", {'<', 'h', 't', 'm', 'l', '>'}, {}, "expected PNG or JPEG"},
        RefusedCase{"truncated_png", truncated_png(), {}, "undecodable"},
        RefusedCase{"jpeg_magic_only", {0xff, 0xd8, 0xff, 0xe0, 0, 0}, {}, "undecodable"},
        RefusedCase{"over_byte_cap", with_tail(png_of(4, 4), 2000), {1000, 8192}, "over the 1000 byte limit"},
        RefusedCase{"over_dimension_cap", png_of(300, 20), {SIZE_MAX, 256}, "over the 256 pixel limit"}),
    [](const auto& info) { return info.param.name; });

TEST(ImageCodec, AcceptsPngAtTheCapsExactly) {
  std::vector<uint8_t> png = png_of(256, 3);
  // Both limits are inclusive: the byte cap equals the data's size and the pixel cap equals the
  // width of 256.
  DecodedImage d = image_decode(png, {png.size(), 256});
  ASSERT_TRUE(d.image) << d.error;
  EXPECT_EQ(d.image->size(), (PixelSize{256, 3}));
}

TEST(ImageCodec, FlipRowsReversesRowOrder) {
  Image image = gradient(3, 4, 3);
  Image flipped = image;
  // The flip works in place, so the original is kept aside to compare with. With four rows, 0
  // swaps with 3 and 1 with 2.
  image_flip_rows(flipped);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(flipped.at(x, y)[0], image.at(x, 3 - y)[0]);
}

TEST(ImageFiles, LoadReportsMissingAndUndecodableFiles) {
  reef::testing::TempDir folder;
  EXPECT_NE(image_load(folder.file("absent.png"), {}).error.find("cannot open"), std::string::npos);
  std::string junk = folder.write("junk.png", std::string("not a picture"));
  EXPECT_NE(image_load(junk, {}).error.find("expected PNG or JPEG"), std::string::npos);
  std::string good = folder.write("good.png", png_of(5, 6));
  DecodedImage d = image_load(good, {});
  ASSERT_TRUE(d.image) << d.error;
  EXPECT_EQ(d.image->size(), (PixelSize{5, 6}));
}

TEST(ImageFiles, PngWriteNamesTheFileItCannotWrite) {
  reef::testing::TempDir folder;
  Log log;
  log.set_stderr(false);
  log.set_capture(true);
  // The folder in this path is not created, so the write has nowhere to go.
  std::string path = folder.file("missing-folder/out.png");
  EXPECT_FALSE(png_write(gradient(2, 2, 3), path, log));
  EXPECT_TRUE(log.contains(path));
  // The same picture in a folder that exists does write, which ties the failure above to the path.
  EXPECT_TRUE(png_write(gradient(2, 2, 3), folder.file("out.png"), log));
  EXPECT_TRUE(image_load(folder.file("out.png"), {}).image);
}

}  // namespace
}  // namespace reef::render
