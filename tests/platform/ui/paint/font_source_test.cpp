// Finding fonts through fontconfig and refusing files the rasteriser could not read safely.
#include "platform/ui/paint/font_source.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ui/paint/painter.hpp"

namespace reef::paint {
namespace {

// Fontconfig's own matching offers the nearest font for an unknown name, so a made-up family must
// come back empty rather than as some other font.
TEST(UiPaintFontFind, FindsInstalledFamiliesAndNotSubstitutes) {
  const std::optional<FontLocation> dejavu = font_find("DejaVu Sans");
  ASSERT_TRUE(dejavu);
  EXPECT_NE(dejavu->path.find("DejaVuSans"), std::string::npos) << dejavu->path;
  EXPECT_TRUE(font_find("WenQuanYi Micro Hei")) << "fonts-wqy-microhei is installed by tools/install-deps";
  EXPECT_FALSE(font_find("No Such Family Reef 123"));
}

// The whole file as raw bytes; a file that cannot be opened gives an empty vector.
std::vector<unsigned char> bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(UiPaintFontLoad, AcceptsRealFontsAndCollections) {
  const std::optional<FontLocation> dejavu = font_find("DejaVu Sans");
  const std::optional<FontLocation> wqy = font_find("WenQuanYi Micro Hei");
  // Both are dereferenced below, so the test has to stop here if either font is not installed.
  ASSERT_TRUE(dejavu && wqy);
  const FontLoad latin = font_load(dejavu->path, dejavu->index);
  ASSERT_TRUE(latin.face) << latin.error;
  // The loaded face holds the file's bytes complete and unchanged.
  EXPECT_EQ(latin.face->bytes, bytes_of(dejavu->path));
  const FontLoad cjk = font_load(wqy->path, wqy->index);
  EXPECT_TRUE(cjk.face) << cjk.error;
  // The file itself is good, so only the face index can be refused, and the error has to name it.
  EXPECT_NE(font_load(wqy->path, 99).error.find("no face 99"), std::string::npos);
}

TEST(UiPaintFontLoad, RefusesDamagedFilesWithTheReason) {
  const std::optional<FontLocation> dejavu = font_find("DejaVu Sans");
  ASSERT_TRUE(dejavu);
  const std::vector<unsigned char> real = bytes_of(dejavu->path);
  // The process id keeps test processes running at the same time from overwriting each other's
  // file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("reef_font_load_" + std::to_string(::getpid()) + ".ttf");
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* reason;
  };
  // Each case gets past the check before it. The text is 12 bytes, as long as the header, so it
  // fails on its signature and not its length. The cut at 40 bytes leaves the header, one 16-byte
  // table record and part of the next. Half the file keeps the directory whole, but tables it
  // lists lie beyond the end.
  const Case cases[] = {
      {"empty", {}, "too short"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'f', 'o', 'n', 't', '!', '!'}, "not a TrueType"},
      {"directory cut", {real.begin(), real.begin() + 40}, "directory cut short"},
      {"tables cut", {real.begin(), real.begin() + real.size() / 2}, "outside the file"},
  };
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // font_load() opens it. Opening also truncates, which removes what the previous case wrote.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
    const FontLoad load = font_load(path.string());
    EXPECT_FALSE(load.face) << c.name;
    EXPECT_NE(load.error.find(c.reason), std::string::npos) << c.name << ": " << load.error;
  }
  std::filesystem::remove(path);
  EXPECT_NE(font_load("/nonexistent/reef.ttf").error.find("cannot open"), std::string::npos);
}

TEST(UiPaintFontFaces, NamesWhatIsMissing) {
  Log log;
  log.set_stderr(false);
  log.set_capture(true);
  PainterDef def;
  def.latin_family = "No Such Latin Reef";
  def.cjk_families = {"No Such CJK Reef", "Nor This One"};
  const FontFaces faces = font_faces_load(def, log);
  EXPECT_FALSE(faces.latin);
  EXPECT_FALSE(faces.cjk);
  EXPECT_TRUE(log.contains("no usable Latin font ('No Such Latin Reef')"));
  EXPECT_TRUE(log.contains("'No Such CJK Reef', 'Nor This One'"));
  // One error for the Latin font and one for the CJK fonts together, although two CJK families
  // were tried.
  EXPECT_EQ(log.count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace reef::paint
