/*
 * Collects characters and sprites on the CPU and bakes them with the fonts into one Dear ImGui
 * atlas. Requests only record data and mark the atlas dirty; build() registers fonts and sprite
 * rectangles, packs them, then copies the sprite pixels into their places. Each build discards the
 * previous layout, so font pointers and texture coordinates must be fetched again afterwards.
 */
#include "platform/ui/paint/paint_atlas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ui/paint/sprite_check.hpp"
#include "platform/ui/paint/utf8.hpp"

namespace reef::paint {
namespace {

constexpr float kMaxBakeSize = 256;

// Rounds before sorting and removing duplicates, so {32, 15.6, 16, 2} logs the 2 and yields {16,
// 32}. font_for relies on the ascending order.
std::vector<float> usable_sizes(std::vector<float> sizes, Log& log) {
  std::vector<float> out;
  for (float s : sizes) {
    if (std::isfinite(s) && s >= 4 && s <= kMaxBakeSize) {
      out.push_back(std::round(s));
    } else {
      log.error("paint: bake size {} dropped (expected 4..{} px)", s, kMaxBakeSize);
    }
  }
  if (out.empty()) out = {16, 32, 64};
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace

PaintAtlas::PaintAtlas(Log& log, FontFaces faces, std::vector<float> bake_sizes)
    : log_(log), faces_(std::move(faces)), sizes_(usable_sizes(std::move(bake_sizes), log)) {}

int PaintAtlas::request_text(std::string_view utf8) {
  int added = 0;
  for (size_t pos = 0; pos < utf8.size();) added += request(utf8_next(utf8, pos)) ? 1 : 0;
  return added;
}

bool PaintAtlas::request(char32_t c) {
  // Each character dirties the atlas once at most, even one that no font has, so drawing it every
  // frame does not cause endless rebuilds.
  if (!requested_.add(c)) return false;
  fresh_.push_back(c);
  dirty_ = true;
  return true;
}

SpriteId PaintAtlas::sprite_create(const SpriteDef& def) {
  if (std::string problem = sprite_def_check(def); !problem.empty()) {
    log_.error("paint: sprite {}x{} rejected: {}", def.width, def.height, problem);
    return {};
  }
  Sprite sprite;
  sprite.width = def.width;
  sprite.height = def.height;
  sprite.rgba.assign(def.rgba.begin(), def.rgba.end());
  dirty_ = true;
  return sprites_.insert(std::move(sprite));
}

// Leaves dirty_ alone: removing a sprite does not trigger a rebuild by itself.
bool PaintAtlas::sprite_destroy(SpriteId id) { return sprites_.erase(id); }

std::optional<AtlasUv> PaintAtlas::sprite_uv(SpriteId id) const {
  const Sprite* sprite = sprites_.get(id);
  // A negative rect means the sprite has not been through a build yet or found no room in the last
  // one.
  if (!sprite || sprite->rect < 0) return std::nullopt;
  return sprite->uv;
}

void PaintAtlas::build() {
  atlas_.Clear();
  atlas_.Flags = ImFontAtlasFlags_NoMouseCursors;
  // Text is drawn up to 2x smaller than baked; a wider gap keeps neighbours out of the filter.
  atlas_.TexGlyphPadding = 2;
  // Kept in a member because ImGui stores only the pointer and reads it in Build().
  ranges_ = requested_.ranges();
  add_fonts(true);
  add_sprites();
  if (!atlas_.Build()) {
    log_.error("paint: font atlas build failed; using Dear ImGui's built-in font");
    // Clearing also drops the sprite rectangles, so they are registered again and get new indices.
    atlas_.Clear();
    add_fonts(false);
    add_sprites();
    atlas_.Build();
  }
  blit_sprites();
  // Has to run before fresh_ is cleared, as it looks only at characters new in this build.
  report_missing_glyphs();
  // Includes characters without a glyph, so glyph_ready() turns true for them and their text is
  // drawn with replacement marks instead of waiting forever.
  baked_ = requested_;
  fresh_.clear();
  dirty_ = false;
  ++builds_;
}

void PaintAtlas::add_fonts(bool use_files) {
  fonts_.clear();
  const FontFace* latin = use_files && faces_.latin ? &*faces_.latin : nullptr;
  const FontFace* cjk = use_files && faces_.cjk ? &*faces_.cjk : nullptr;
  for (float size : sizes_) {
    ImFont* font;
    if (latin) {
      ImFontConfig cfg;
      cfg.FontDataOwnedByAtlas = false;  // the bytes stay ours and serve every rebuild
      cfg.FontNo = latin->index;
      cfg.OversampleH = size < 32 ? 2 : 1;  // sub-pixel placement matters on small text only
      cfg.OversampleV = 1;
      font = atlas_.AddFontFromMemoryTTF(const_cast<unsigned char*>(latin->bytes.data()),
                                         static_cast<int>(latin->bytes.size()), size, &cfg, ranges_.data());
    } else {
      ImFontConfig cfg;
      cfg.SizePixels = size;
      font = atlas_.AddFontDefault(&cfg);
    }
    if (cjk) {
      // Merged into the same font: glyphs the Latin face has win, the CJK face adds the rest.
      ImFontConfig cfg;
      cfg.FontDataOwnedByAtlas = false;
      cfg.FontNo = cjk->index;
      // Merging targets the font added last, so this call must directly follow the Latin or
      // built-in font of the same size.
      cfg.MergeMode = true;
      cfg.OversampleH = 1;  // CJK glyphs are many and large; sub-pixel gains little on them
      cfg.OversampleV = 1;
      atlas_.AddFontFromMemoryTTF(const_cast<unsigned char*>(cjk->bytes.data()),
                                  static_cast<int>(cjk->bytes.size()), size, &cfg, ranges_.data());
    }
    fonts_.push_back({size, font});
  }
}

void PaintAtlas::add_sprites() {
  // One pixel of border on every side, copied from the edge, so filtering never reads a neighbour.
  int widest = 0;
  sprites_.for_each([&](SpriteId, Sprite& s) {
    s.rect = atlas_.AddCustomRectRegular(s.width + 2, s.height + 2);
    widest = std::max(widest, s.width + 2 + 2 * atlas_.TexGlyphPadding);
  });
  // Dear ImGui sizes the texture by the glyphs alone (512 wide at least); a wider picture would
  // silently stay unpacked.
  int width = 512;
  while (width < widest) width *= 2;
  // A 600 px wide sprite needs 600 + 2 + 4 = 606 with a padding of 2, so 512 doubles to 1024. Zero
  // leaves the choice to ImGui.
  atlas_.TexDesiredWidth = width > 512 ? width : 0;
}

void PaintAtlas::blit_sprites() {
  unsigned char* pixels = nullptr;
  int tex_w = 0, tex_h = 0;
  // ImGui keeps this RGBA buffer and hands the same one to the backend's upload, which is how
  // pixels written here reach the GPU. Positions are known only after Build().
  atlas_.GetTexDataAsRGBA32(&pixels, &tex_w, &tex_h);
  atlas_.TexPixelsUseColors = true;
  sprites_.for_each([&](SpriteId, Sprite& s) {
    const ImFontAtlasCustomRect* r = atlas_.GetCustomRectByIndex(s.rect);
    if (!r->IsPacked()) {
      s.rect = -1;
      return;
    }
    for (int y = 0; y < s.height + 2; ++y) {
      // Clamping repeats the edge rows into the border: for a height of 4, y = 0..5 reads rows 0,
      // 0, 1, 2, 3, 3.
      const int sy = std::clamp(y - 1, 0, s.height - 1);
      unsigned char* row = pixels + (size_t(r->Y + y) * size_t(tex_w) + r->X) * 4;
      for (int x = 0; x < s.width + 2; ++x) {
        const int sx = std::clamp(x - 1, 0, s.width - 1);
        std::memcpy(row + size_t(x) * 4, s.rgba.data() + (size_t(sy) * size_t(s.width) + sx) * 4, 4);
      }
    }
    // Skips the border: a 32 px wide sprite packed at X = 10 in a 512 px texture spans 11/512 to
    // 43/512.
    const float u0 = float(r->X + 1) / float(tex_w), u1 = float(r->X + 1 + s.width) / float(tex_w);
    const float v_top = float(r->Y + 1) / float(tex_h), v_bottom = float(r->Y + 1 + s.height) / float(tex_h);
    s.uv = {{u0, v_bottom}, {u1, v_top}};
  });
}

void PaintAtlas::report_missing_glyphs() {
  if (fonts_.empty() || fresh_.empty()) return;
  std::string missing;
  int count = 0;
  for (char32_t c : fresh_) {
    // Checking one font is enough, because every size is baked from the same faces and ranges.
    if (fonts_.front().font->FindGlyphNoFallback(static_cast<ImWchar>(c))) continue;
    // Names the first eight only, while count covers them all.
    if (++count <= 8) missing += fmt::format(" U+{:04X}", static_cast<uint32_t>(c));
  }
  if (count > 0)
    log_.warn("paint: no font has {} requested character(s):{}; they show as replacement marks", count,
              missing);
}

const ImFont* PaintAtlas::font_for(float size) const {
  if (fonts_.empty()) return nullptr;
  for (const BakedFont& f : fonts_) {
    // Sizes ascend, so the first match is the smallest font that need not be enlarged: with 16, 32
    // and 64, a size of 20 gets 32 and 100 falls through to 64.
    if (f.size >= size) return f.font;
  }
  return fonts_.back().font;
}

}  // namespace reef::paint
