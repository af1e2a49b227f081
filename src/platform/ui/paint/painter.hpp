#pragma once
// The 2D painter: filled rectangles, pictures, fill-amount pictures, text and lines drawn in a
// screen-space canvas over the 3D picture. Widgets draw with it once per frame (immediate mode).
//
// Index
//   1. Canvas space      Rect, alignment, fill modes
//   2. Sprites           pictures packed into the painter's own atlas (SpriteId, SpriteDef)
//   3. Draw definitions  ImageDraw, TextDraw
//   4. Stats             PaintStats
//   5. Painter           the service: frame, sprites, glyphs, drawing, measuring, inspector
//
// Canvas space: pixels, origin at the BOTTOM-LEFT corner, +x right, +y up, exactly like the touches
// the input service reports and like glReadPixels, so a widget's rectangle, its hit test and a
// test's pixel probe all use the same numbers. A canvas pixel is a framebuffer pixel.
//
// One frame: begin_frame(width, height), any number of draw calls (later calls paint over earlier
// ones), render(). Everything drawn from the painter's atlas (glyphs, sprites, plain rectangles,
// lines) batches into one GL draw call; each switch to an outside GL texture costs one more.
//
// Glyphs: Basic Latin and Latin-1 are always baked. Any other character is baked when a text asks
// for it, through request_text (scene texts at load) or by being drawn. The atlas is rebuilt at the
// next begin_frame; a text drawn before its characters are baked is skipped for that frame only.
// Characters beyond U+FFFF and those no font has are drawn as the replacement mark.
//
// Main thread only: the GL painter calls GL on the thread whose context is current.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.hpp"

struct ImGuiContext;

namespace reef::paint {

// ---- 1. Canvas space ---------------------------------------------------------------------------

// An axis-aligned rectangle: (x, y) is its bottom-left corner, width and height go right and up.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr float right() const { return x + width; }
  constexpr float top() const { return y + height; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= top(); }
  constexpr bool operator==(const Rect&) const = default;
};

// The uv rectangle (see ImageDraw::uv) of a part of a picture given in pixels from the picture's
// TOP-left corner, as sprite sheets and image editors give it.
constexpr Rect uv_from_pixels(float x, float y_from_top, float width, float height, float picture_width,
                              float picture_height) {
  return {x / picture_width, 1 - (y_from_top + height) / picture_height, width / picture_width,
          height / picture_height};
}

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Which part of a picture a fill amount shows. Radial360 sweeps clockwise from twelve o'clock
// around the rectangle's centre (a pie cut of the whole rectangle, not of an inscribed circle).
enum class FillMode {
  Full,
  HorizontalFromLeft,
  HorizontalFromRight,
  VerticalFromBottom,
  VerticalFromTop,
  Radial360FromTop
};

// ---- 2. Sprites --------------------------------------------------------------------------------

// A picture packed into the painter's atlas. Index + generation: reads invalid once destroyed.
struct SpriteId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued, so a default SpriteId is invalid
  constexpr bool operator==(const SpriteId&) const = default;
};

// Pixels are 8-bit RGBA, straight alpha, rows from the TOP of the picture down (as PNG files and
// stb_image store them). The painter copies them; the span need not outlive sprite_create.
struct SpriteDef {
  int width = 0;
  int height = 0;
  std::span<const uint8_t> rgba{};  // width * height * 4 bytes
};

// ---- 3. Draw definitions -----------------------------------------------------------------------

// A picture drawn into a rectangle: the sprite when one is set (nothing once it is destroyed),
// else the GL texture when it is non-zero, else a plain rectangle of the tint colour.
struct ImageDraw {
  Rect rect{};
  SpriteId sprite{};
  // GL texture name of a picture kept elsewhere (render targets, downloaded pictures). Its texture
  // coordinates follow GL: t = 0 is the first row uploaded and is drawn at the bottom.
  uint32_t texture = 0;
  // Part of the picture shown, as fractions of the picture with (0, 0) its bottom-left corner.
  Rect uv = {0, 0, 1, 1};
  Color tint = Color::white();  // multiplies the picture; alpha is the opacity
  FillMode fill = FillMode::Full;
  float amount = 1;  // 0..1 (clamped) of the fill mode; ignored by Full
};

// UTF-8 text laid out inside a rectangle. Lines break at '\n' and, with wrap, where a line would
// pass the rectangle's width (between words, or between CJK characters). Text is not clipped.
struct TextDraw {
  std::string_view text{};
  Rect rect{};
  float size = 16;  // pixel height of a line
  Color color = Color::white();
  HAlign h_align = HAlign::Left;
  VAlign v_align = VAlign::Top;
  bool wrap = false;
};

// ---- 4. Stats ----------------------------------------------------------------------------------

// Counters since the painter was made, plus the figures of the last render.
struct PaintStats {
  int frames = 0;
  int rects = 0;
  int images = 0;
  int texts = 0;
  int lines = 0;
  int rejected = 0;         // draw calls made outside begin_frame/render
  int atlas_builds = 0;     // the first build counts
  int last_draw_calls = 0;  // GL draw calls of the last render (0 for the null painter)
  int last_vertices = 0;
};

// Settings of a painter; every field has a working default. Read only while the painter is made.
struct PainterDef {
  std::string latin_family = "DejaVu Sans";  // found through fontconfig
  std::string latin_file{};                  // a font file path: skips the family lookup
  // Tried in order for Chinese (and other CJK) glyphs.
  std::vector<std::string> cjk_families = {"WenQuanYi Micro Hei", "Noto Sans CJK SC"};
  std::string cjk_file{};  // a font file path (collections use face 0): skips the lookup
  // Pixel heights baked into the atlas. A text uses the smallest baked size at or above its own
  // size, scaled down, so 14-64 px stays sharp; above the largest it is scaled up.
  std::vector<float> bake_sizes = {16, 32, 64};
  bool inspector = true;  // false: the inspector hook never runs (headless pictures)
};

// ---- 5. Painter --------------------------------------------------------------------------------

class Painter {
 public:
  virtual ~Painter() = default;

  // Frame
  // Starts a frame of `width` x `height` canvas pixels; rebuilds the atlas first when it changed.
  virtual void begin_frame(int width, int height, float dt_seconds = 1.0f / 60.0f) = 0;
  // Draws the frame into the currently bound framebuffer (over what is there) and ends it.
  virtual void render() = 0;

  // Sprites: pictures in the painter's atlas, drawable from the next begin_frame on.
  virtual SpriteId sprite_create(const SpriteDef& def) = 0;  // invalid id (and an error line) on bad input
  virtual void sprite_destroy(SpriteId id) = 0;              // unknown or stale ids are ignored
  virtual bool sprite_valid(SpriteId id) const = 0;

  // Glyphs
  // Asks for every character of `utf8` to be baked before the next frame (cheap when all are).
  virtual void request_text(std::string_view utf8) = 0;

  // Drawing, between begin_frame and render
  virtual void draw_rect(const Rect& rect, Color color) = 0;  // filled
  virtual void draw_image(const ImageDraw& image) = 0;        // picture, tint, fill
  virtual void draw_text(const TextDraw& text) = 0;           // aligned text
  // Integer points name pixels: a 1 px line from (x0, y) to (x1, y) lights row y.
  virtual void draw_line(Vec2 from, Vec2 to, Color color, float thickness = 1.0f) = 0;

  // Measuring: width of the widest line and height of all lines, as draw_text would lay them out
  // (wrap_width <= 0: no wrapping). Usable at any time; characters not baked yet measure as the
  // replacement mark until the next frame.
  virtual Vec2 measure_text(std::string_view utf8, float size, float wrap_width = 0) const = 0;

  // Developer inspector
  // The Dear ImGui context the painter renders with (null for the null painter): feed it input
  // events (ImGui's y runs down from the top: flip canvas y) and draw ImGui windows from the hook.
  virtual ImGuiContext* imgui_context() = 0;
  // Runs inside render(), over the canvas, while the inspector is visible and allowed.
  virtual void set_inspector(std::function<void()> draw) = 0;
  virtual void set_inspector_visible(bool visible) = 0;  // the game toggles it on F1
  virtual bool inspector_visible() const = 0;

  virtual PaintStats stats() const = 0;
};

}  // namespace reef::paint
