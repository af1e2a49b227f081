#pragma once
// The painter's one texture: its fonts (Latin with CJK merged in, at a few baked sizes), the
// anti-aliased line strips and the sprites, packed by Dear ImGui's font atlas. CPU side only; the
// GL painter uploads it after each build. Rebuilding moves glyphs and sprites, so it happens
// between frames only.
#include <imgui.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/base/slot_pool.hpp"
#include "platform/ui/paint/font_source.hpp"
#include "platform/ui/paint/glyph_set.hpp"
#include "platform/ui/paint/painter.hpp"

namespace reef::paint {

// Where a baked sprite's corners are in the atlas texture.
struct AtlasUv {
  Vec2 bottom_left;
  Vec2 top_right;
};

class PaintAtlas {
 public:
  // `bake_sizes`: pixel heights to bake; bad ones are dropped (an error line), none left gives the
  // default sizes.
  PaintAtlas(Log& log, FontFaces faces, std::vector<float> bake_sizes);
  PaintAtlas(const PaintAtlas&) = delete;
  PaintAtlas& operator=(const PaintAtlas&) = delete;

  // Glyphs
  int request_text(std::string_view utf8);  // how many characters were new
  bool request(char32_t c);                 // true when new
  // True when `c` draws right now: baked, or not bakeable at all (drawn as the replacement mark).
  bool glyph_ready(char32_t c) const { return !GlyphSet::bakeable(c) || baked_.contains(c); }
  const GlyphSet& requested() const { return requested_; }

  // Sprites (pixels are copied; packed at the next build)
  SpriteId sprite_create(const SpriteDef& def);  // invalid id and an error line on bad input
  bool sprite_destroy(SpriteId id);              // its space is given back at the next build
  bool sprite_valid(SpriteId id) const { return sprites_.get(id) != nullptr; }
  std::optional<AtlasUv> sprite_uv(SpriteId id) const;  // nullopt until baked

  // Building
  bool dirty() const { return dirty_; }
  // Bakes everything requested; falls back to the built-in font if the fonts fail, so the atlas is
  // always usable afterwards.
  void build();
  int builds() const { return builds_; }

  // The baked font to draw text of `size` px with (scale by size / FontSize); null before a build.
  const ImFont* font_for(float size) const;
  ImFontAtlas& imgui() { return atlas_; }
  const ImFontAtlas& imgui() const { return atlas_; }

 private:
  struct Sprite {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    int rect = -1;  // custom rectangle of the current build, -1 when not baked
    AtlasUv uv;
  };
  struct BakedFont {
    float size;
    ImFont* font;
  };

  void add_fonts(bool use_files);
  void add_sprites();
  void blit_sprites();
  void report_missing_glyphs();

  Log& log_;
  FontFaces faces_;
  std::vector<float> sizes_;
  ImFontAtlas atlas_;
  GlyphSet requested_;
  GlyphSet baked_;
  std::vector<char32_t> fresh_;   // requested since the last build
  std::vector<uint16_t> ranges_;  // read by ImGui during build()
  std::vector<BakedFont> fonts_;  // by size, ascending
  SlotPool<SpriteId, Sprite> sprites_;
  bool dirty_ = true;
  int builds_ = 0;
};

}  // namespace reef::paint
