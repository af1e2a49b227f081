#pragma once
// Font files for the painter: found by family through fontconfig, read whole and checked before
// Dear ImGui sees them (its rasteriser trusts the file and would read past a truncated one).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/log.hpp"

namespace reef::paint {

struct PainterDef;

struct FontLocation {
  std::string path;
  int index = 0;  // face within a collection (.ttc)
};

// A font file in memory; the atlas bakes from these bytes at every rebuild.
struct FontFace {
  std::string path;
  int index = 0;
  std::vector<unsigned char> bytes;
};

struct FontLoad {
  std::optional<FontFace> face;
  std::string error;  // names the file and what was wrong, when face is empty
};

// The faces a painter bakes: Latin (null: ImGui's built-in font) and CJK (null: none).
struct FontFaces {
  std::optional<FontFace> latin;
  std::optional<FontFace> cjk;
};

// The file fontconfig holds for `family`; nullopt when no installed font has that family name
// (fontconfig's nearest substitute does not count, as it would not have the glyphs we expect).
std::optional<FontLocation> font_find(std::string_view family);

// Reads `path` and checks that it holds an sfnt font (TrueType or OpenType, or a collection with
// face `index`) whose tables lie inside the file.
FontLoad font_load(const std::string& path, int index = 0);

// The Latin and CJK faces the definition names; each one missing is an error line naming it.
FontFaces font_faces_load(const PainterDef& def, Log& log);

}  // namespace reef::paint
