/*
 * Finds font files by family name, reads them into memory and checks their structure before a
 * rasteriser parses them. font_faces_load() runs load_family() once for Latin and once for CJK;
 * that takes a named file if there is one, or else asks FontConfig for each family in turn. Either
 * way the bytes pass through font_load() and check_sfnt(). Failures come back as empty results
 * with log lines, so a missing font does not stop the painter from starting.
 */
#include "platform/ui/paint/font_source.hpp"

#include <fontconfig/fontconfig.h>
#include <stb/stb_truetype.h>

#include <array>
#include <cstdint>
#include <fstream>

#include "platform/ui/paint/painter.hpp"

namespace reef::paint {
namespace {

// Font files store numbers with the high byte first. Neither reader checks bounds, so callers must
// first make sure the bytes exist.
uint32_t read_u32(const std::vector<unsigned char>& b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}
uint16_t read_u16(const std::vector<unsigned char>& b, size_t at) {
  return static_cast<uint16_t>(b[at] << 8 | b[at + 1]);
}
// Packs four characters the way read_u32() does, so tags compare as plain numbers. The array of 5
// includes the closing zero, so a literal of another length does not compile.
constexpr uint32_t tag(const char (&t)[5]) {
  return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 | uint32_t(uint8_t(t[2])) << 8 |
         uint32_t(uint8_t(t[3]));
}

// Empty when the face at `index` has a table directory inside the file with the tables a
// rasteriser needs; otherwise what is wrong.
std::string check_sfnt(const std::vector<unsigned char>& b, int index) {
  const size_t size = b.size();
  // Both the collection header and a single font's header take 12 bytes, so the reads up to offset
  // 11 below stay inside.
  if (size < 12) return "file too short to be a font";
  size_t face = 0;
  if (read_u32(b, 0) == tag("ttcf")) {
    const uint32_t faces = read_u32(b, 8);
    if (index < 0 || static_cast<uint32_t>(index) >= faces)
      return "collection has no face " + std::to_string(index);
    // The offsets of the faces follow the 12-byte header, 4 bytes each: face 1 needs 12 + 4 * 2 =
    // 20 bytes.
    if (12 + 4 * (size_t(index) + 1) > size) return "collection header cut short";
    face = read_u32(b, 12 + 4 * size_t(index));
    if (face + 12 > size) return "face offset outside the file";
  } else if (index != 0) {
    return "not a collection, so it has no face " + std::to_string(index);
  }
  const uint32_t version = read_u32(b, face);
  if (version != 0x00010000 && version != tag("true") && version != tag("OTTO")) {
    return "not a TrueType or OpenType font";
  }
  const size_t tables = read_u16(b, face + 4);
  // Each table record takes 16 bytes after the face's 12-byte header, so 10 tables need 172 bytes
  // from the start of the face.
  if (face + 12 + 16 * tables > size) return "table directory cut short";
  bool cmap = false, head = false, hhea = false, hmtx = false, outlines = false, loca = false, glyf = false;
  for (size_t i = 0; i < tables; ++i) {
    const size_t record = face + 12 + 16 * i;
    const uint32_t name = read_u32(b, record);
    // Held in 64 bits so that the sum cannot wrap: in 32 bits 0xFFFFFFF0 + 0x20 would come out as
    // 0x10 and pass the check.
    const uint64_t offset = read_u32(b, record + 8), length = read_u32(b, record + 12);
    if (offset + length > size) return "a table lies outside the file (truncated?)";
    cmap |= name == tag("cmap");
    head |= name == tag("head");
    hhea |= name == tag("hhea");
    hmtx |= name == tag("hmtx");
    loca |= name == tag("loca");
    glyf |= name == tag("glyf");
    outlines |= name == tag("CFF ");
  }
  // Outlines come either from "CFF " alone or from glyf, which needs loca to find its glyphs.
  if (!cmap || !head || !hhea || !hmtx || !(outlines || (loca && glyf))) return "font tables missing";
  return {};
}

std::string lower(std::string_view s) {
  std::string out(s);
  // Changes ASCII letters only and leaves the bytes of UTF-8 names alone, whatever the locale.
  for (char& c : out) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  return out;
}

// The file `config` holds for `family`, when an installed font has exactly that family name.
std::optional<FontLocation> find_in(FcConfig* config, std::string_view family) {
  // Copied because a string_view need not end in the zero that fontconfig expects.
  const std::string name(family);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  // Fontconfig wants both substitutions made on the pattern before it is matched.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::optional<FontLocation> found;
  if (match) {
    // FcFontMatch returns the nearest font even when the family is not installed, so the names are
    // compared here. A font can carry several family names, for instance in different languages,
    // and one equal name is enough.
    const std::string wanted = lower(family);
    bool same_family = false;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
      same_family |= lower(reinterpret_cast<const char*>(value)) == wanted;
    }
    FcChar8* path = nullptr;
    int index = 0;
    if (same_family && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      // The path belongs to the match, so it is copied before the match is destroyed.
      found = FontLocation{reinterpret_cast<const char*>(path), index};
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

// A fontconfig configuration of our own rather than the process-wide one, so nothing of it
// outlives the lookups; loaded on first use (it reads every font cache).
class FontConfig {
 public:
  FontConfig() = default;
  // A copy would destroy the same configuration twice.
  FontConfig(const FontConfig&) = delete;
  FontConfig& operator=(const FontConfig&) = delete;
  ~FontConfig() {
    if (config_) FcConfigDestroy(config_);
  }
  std::optional<FontLocation> find(std::string_view family) {
    // After a failed load the pointer stays null, so the next lookup tries again.
    if (!config_) config_ = FcInitLoadConfigAndFonts();
    return config_ ? find_in(config_, family) : std::nullopt;
  }

 private:
  FcConfig* config_ = nullptr;
};

// Finds the first family that fontconfig has, loads it; logs what failed along the way.
std::optional<FontFace> load_family(FontConfig& fonts, const std::vector<std::string>& families,
                                    const std::string& file, std::string_view role, Log& log) {
  // A named file takes the place of the families: if it fails, they are not tried.
  if (!file.empty()) {
    FontLoad load = font_load(file);
    if (!load.face) log.error("paint: {} font file {}: {}", role, file, load.error);
    return std::move(load.face);
  }
  for (const std::string& family : families) {
    const std::optional<FontLocation> where = fonts.find(family);
    // A family that is not installed is passed over without a log line; one that is found but
    // fails to load is logged, and the next is tried.
    if (!where) continue;
    FontLoad load = font_load(where->path, where->index);
    if (load.face) return std::move(load.face);
    log.error("paint: {} font '{}' at {}: {}", role, family, where->path, load.error);
  }
  return std::nullopt;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "'" : ", '") + n + "'";
  return out;
}

}  // namespace

// Loads a configuration of its own for each call, so several lookups are cheaper through one
// FontConfig.
std::optional<FontLocation> font_find(std::string_view family) { return FontConfig().find(family); }

FontLoad font_load(const std::string& path, int index) {
  // Opened at the end, so tellg() gives the size of the file.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {std::nullopt, "cannot open the file"};
  const std::streamoff size = in.tellg();
  if (size < 0) return {std::nullopt, "cannot read the file"};
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {std::nullopt, "cannot read the file"};
  if (std::string problem = check_sfnt(bytes, index); !problem.empty()) return {std::nullopt, problem};
  // Used just to test the font. It points into bytes, so it must not be used once they are moved
  // into the result.
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), index))) {
    return {std::nullopt, "the rasteriser rejects the font"};
  }
  return {FontFace{path, index, std::move(bytes)}, {}};
}

FontFaces font_faces_load(const PainterDef& def, Log& log) {
  // Shared by both lookups, so the font caches are not read again for CJK. With both files named,
  // the configuration is never loaded.
  FontConfig fonts;
  FontFaces faces;
  const std::vector<std::string> latin_families{def.latin_family};
  faces.latin = load_family(fonts, latin_families, def.latin_file, "Latin", log);
  if (!faces.latin) {
    log.error("paint: no usable Latin font ({}); using Dear ImGui's built-in font",
              def.latin_file.empty() ? "'" + def.latin_family + "'" : def.latin_file);
  }
  faces.cjk = load_family(fonts, def.cjk_families, def.cjk_file, "CJK", log);
  if (!faces.cjk) {
    log.error("paint: no usable CJK font ({}); Chinese text shows replacement marks",
              def.cjk_file.empty() ? joined(def.cjk_families) : def.cjk_file);
  }
  return faces;
}

}  // namespace reef::paint
