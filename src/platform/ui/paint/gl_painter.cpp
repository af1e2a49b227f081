/*
 * Turns canvas draw calls into Dear ImGui vertices and lets ImGui's OpenGL 3 backend submit them.
 * begin_frame rebuilds and uploads the atlas if it changed, starts an ImGui frame and takes its
 * background list; the draw methods append to that list while the gate is open; render runs the
 * inspector, submits everything and drops the list. Points stay in canvas space, y up, until they
 * are written to the list, where y is flipped. Font choice and texture positions come from the
 * atlas, so it may only be rebuilt between frames.
 */
#include "platform/ui/paint/gl_painter.hpp"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <vector>

#include "platform/render/gl/gl_dialect.hpp"
#include "platform/ui/paint/fill_shape.hpp"
#include "platform/ui/paint/frame_gate.hpp"
#include "platform/ui/paint/paint_atlas.hpp"
#include "platform/ui/paint/text_layout.hpp"
#include "platform/ui/paint/utf8.hpp"

namespace reef::paint {
namespace {

// The cast truncates, so adding 0.5 first rounds to the nearest step: a channel of 0.5 becomes
// 127.5 + 0.5 = 128.
ImU32 to_u32(Color c) {
  const auto byte = [](float v) { return static_cast<ImU32>(fill_clamp(v) * 255.0f + 0.5f); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Keeps NaN and infinity out of the vertex data. Zero and negative sizes pass this test.
bool finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// Substituting before the cast matters because ImGui's characters are 16 bits wide: U+1F600 would
// otherwise wrap to U+F600 and draw an unrelated glyph.
ImWchar to_imgui_char(char32_t c) {
  return GlyphSet::bakeable(c) ? static_cast<ImWchar>(c) : static_cast<ImWchar>(kReplacementChar);
}

// Makes the painter's ImGui context current for one call and puts back whichever was before.
class ContextScope {
 public:
  explicit ContextScope(ImGuiContext* ctx) : previous_(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(ctx);
  }
  ~ContextScope() { ImGui::SetCurrentContext(previous_); }
  // A copy would restore the old context a second time, possibly undoing a later switch.
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  ImGuiContext* previous_;
};

// Construction only loads fonts and settles bake sizes. init() must succeed before any frame call,
// because it creates the ImGui context and the GL objects those calls use.
class GlPainter final : public Painter {
 public:
  GlPainter(Log& log, const PainterDef& def)
      : log_(log),
        gate_(log),
        atlas_(log, font_faces_load(def, log), def.bake_sizes),
        inspector_allowed_(def.inspector) {}

  // Switches contexts by hand, since ContextScope would put back a pointer to the context
  // destroyed here if that one was current. The backend goes first because its state hangs on the
  // live context.
  ~GlPainter() override {
    // ctx_ stays null when init() turns the GL context down, and then there is nothing of ImGui's
    // to release.
    if (!ctx_) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(ctx_);
    // NewFrame locks the shared font atlas and EndFrame unlocks it; ImGui asserts if atlas_ is
    // cleared or destroyed while locked.
    if (gate_.open()) ImGui::EndFrame();
    if (backend_) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(ctx_);
    ImGui::SetCurrentContext(previous == ctx_ ? nullptr : previous);
  }

  bool init() {
    // The null check comes before the epoxy queries because those read the same version string.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
      log_.error(
          "paint: no current OpenGL context; make the GL 3.3 context current before gl_painter_create");
      return false;
    }
    // epoxy reports ten times the major version plus the minor: 3.3 is 33, while 3.2 gives 32 and
    // is refused.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
      log_.error("paint: OpenGL 3.3 core needed, the current context is '{}'", version);
      return false;
    }
    // Passing an atlas makes the context borrow it, so DestroyContext leaves it for atlas_ to
    // free.
    ctx_ = ImGui::CreateContext(&atlas_.imgui());
    ContextScope scope(ctx_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the game owns its files; ImGui would write imgui.ini in the cwd
    io.LogFilename = nullptr;
    // Has to precede the backend start below, which uploads the font texture from the built atlas.
    atlas_.build();
    backend_ = ImGui_ImplOpenGL3_Init(render::gl::kImGuiGlsl) && ImGui_ImplOpenGL3_CreateDeviceObjects();
    if (!backend_)
      log_.error("paint: Dear ImGui's OpenGL 3 renderer did not start (shaders or font texture)");
    return backend_;
  }

  // ---- Frame ----

  void begin_frame(int width, int height, float dt_seconds) override {
    ContextScope scope(ctx_);
    // Ending the abandoned frame also unlocks the atlas, which the rebuild below needs.
    if (gate_.begin()) ImGui::EndFrame();
    if (atlas_.dirty()) {
      atlas_.build();
      upload_atlas();
    }
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(width_), float(height_));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui asserts on a time step that is not positive, so zero, negative, NaN and infinite
    // values become 1/60 s.
    io.DeltaTime = std::isfinite(dt_seconds) && dt_seconds > 0 ? dt_seconds : 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // Must be fetched after NewFrame: the first request in a frame resets the list and gives it
    // the current atlas texture and a clip rectangle from DisplaySize.
    list_ = ImGui::GetBackgroundDrawList();
    ++stats_.frames;
  }

  void render() override {
    ContextScope scope(ctx_);
    // Closes the gate before the inspector runs, so painter draw calls made from the hook are
    // refused and counted as rejected.
    if (!gate_.end()) return;
    // ImGui::Render ends the ImGui frame, so the inspector's windows have to be submitted before
    // it.
    if (inspector_allowed_ && inspector_visible_ && inspector_) run_inspector();
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    ImGui_ImplOpenGL3_RenderDrawData(data);
    stats_.last_draw_calls = 0;
    stats_.last_vertices = data->TotalVtxCount;
    for (int i = 0; i < data->CmdListsCount; ++i) {
      for (const ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer) {
        // Callbacks and empty commands issue no GL draw. Commands of inspector windows are counted
        // along with the canvas.
        stats_.last_draw_calls += (cmd.UserCallback == nullptr && cmd.ElemCount > 0) ? 1 : 0;
      }
    }
    list_ = nullptr;
  }

  // ---- Sprites and glyphs ----

  SpriteId sprite_create(const SpriteDef& def) override { return atlas_.sprite_create(def); }
  void sprite_destroy(SpriteId id) override { atlas_.sprite_destroy(id); }
  bool sprite_valid(SpriteId id) const override { return atlas_.sprite_valid(id); }
  void request_text(std::string_view utf8) override { atlas_.request_text(utf8); }

  // ---- Drawing ----

  void draw_rect(const Rect& rect, Color color) override {
    if (!gate_.accept("draw_rect", stats_)) return;
    // Counts accepted calls, including those that then draw nothing because of a non-finite
    // rectangle.
    ++stats_.rects;
    if (!finite(rect)) return;
    const FillShape shape = fill_shape(rect, FillMode::Full, 1);
    // Every vertex samples the atlas's white texel, so the colour comes through unchanged without
    // leaving the atlas texture.
    const ImVec2 white = atlas_.imgui().TexUvWhitePixel;
    emit_fan(shape, to_u32(color), [&](Vec2) { return white; });
  }

  void draw_image(const ImageDraw& image) override {
    if (!gate_.accept("draw_image", stats_)) return;
    ++stats_.images;
    if (!finite(image.rect) || !finite(image.uv)) return;
    const FillShape shape = fill_shape(image.rect, image.fill, image.amount);
    const ImU32 col = to_u32(image.tint);
    const Rect& r = image.rect;
    const Rect& uv = image.uv;
    // Where a canvas point falls on the picture, as picture fractions (0, 0 = bottom-left).
    const auto picture = [&](Vec2 p) {
      // Maps the shape's own points, so a partial fill crops the picture instead of squeezing it.
      // With r.x = 100, r.width = 200 and uv.x = uv.width = 0.5, a point at x = 150 gives 0.5 +
      // 0.25 * 0.5 = 0.625.
      return Vec2{uv.x + (p.x - r.x) / r.width * uv.width, uv.y + (p.y - r.y) / r.height * uv.height};
    };
    if (image.sprite != SpriteId{}) {
      if (!atlas_.sprite_valid(image.sprite)) return;
      const std::optional<AtlasUv> at = atlas_.sprite_uv(image.sprite);
      if (!at) return;  // created this frame: packed at the next begin_frame
      const Vec2 a = at->bottom_left, b = at->top_right;
      emit_fan(shape, col, [&](Vec2 p) {
        const Vec2 q = picture(p);  // clamped: outside the sprite lie its atlas neighbours
        // a.y is larger than b.y because atlas rows run downwards, so this interpolation also
        // flips the picture: from 0.5 to 0.25, q.y = 0.2 gives 0.45.
        return ImVec2(a.x + fill_clamp(q.x) * (b.x - a.x), a.y + fill_clamp(q.y) * (b.y - a.y));
      });
    } else if (image.texture != 0) {
      // The pop below restores the atlas texture; without it, later rectangles and glyphs would
      // sample this picture. Coordinates are not clamped here, so values outside 0..1 follow the
      // texture's own wrap mode.
      list_->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(image.texture)));
      emit_fan(shape, col, [&](Vec2 p) {
        const Vec2 q = picture(p);
        return ImVec2(q.x, q.y);  // GL texture coordinates already put t = 0 at the bottom
      });
      list_->PopTextureID();
    } else {
      const ImVec2 white = atlas_.imgui().TexUvWhitePixel;
      emit_fan(shape, col, [&](Vec2) { return white; });
    }
  }

  void draw_text(const TextDraw& text) override {
    if (!gate_.accept("draw_text", stats_)) return;
    ++stats_.texts;
    if (!finite(text.rect) || !std::isfinite(text.size) || text.size <= 0 || text.text.empty()) return;
    // Characters not baked yet are asked for now; the whole text waits for the rebuilt atlas
    // rather than flashing replacement marks for a frame.
    bool ready = true;
    // Goes on past the first missing character, so one rebuild covers the whole text. Line breaks
    // are not bakeable and therefore never hold it back.
    for (size_t pos = 0; pos < text.text.size();) {
      const char32_t c = utf8_next(text.text, pos);
      if (!atlas_.glyph_ready(c)) {
        atlas_.request(c);
        ready = false;
      }
    }
    const ImFont* font = atlas_.font_for(text.size);
    if (!ready || !font) return;
    // With bake sizes 16, 32 and 64, a size of 24 picks the 32 px font and a scale of 0.75.
    const float scale = text.size / font->FontSize;
    text_break_lines(text.text, text.wrap ? text.rect.width : 0, advance_fn(font, scale), lines_);
    const ImU32 col = to_u32(text.color);
    const int count = static_cast<int>(lines_.size());
    for (int i = 0; i < count; ++i) {
      const TextLine& line = lines_[i];
      const Vec2 origin =
          text_line_origin(text.rect, line.width, i, count, text.size, text.h_align, text.v_align);
      // Flooring starts each line on a whole pixel, since a fractional start would blur glyphs in
      // the texture filter. In a 600 px high canvas, a line top at 580.4 becomes 19.6 and then row
      // 19.
      emit_glyphs(text.text.substr(line.begin, line.end - line.begin), font, scale,
                  ImVec2(std::floor(origin.x), std::floor(float(height_) - origin.y)), col);
    }
  }

  void draw_line(Vec2 from, Vec2 to, Color color, float thickness) override {
    if (!gate_.accept("draw_line", stats_)) return;
    ++stats_.lines;
    // NaN and infinity survive addition (opposite infinities make NaN), so one test of the sum
    // covers all five values.
    if (!std::isfinite(from.x + from.y + to.x + to.y + thickness) || thickness <= 0) return;
    // ImGui centres lines on pixels by adding half a pixel in its y-down space; one row less
    // there keeps a line at canvas y on canvas row y.
    const auto on_row = [&](Vec2 p) { return ImVec2(p.x, float(height_) - p.y - 1); };
    // In a 600 px high canvas, y = 0 maps to 599; ImGui's half pixel makes it 599.5, the centre of
    // the bottom row.
    list_->AddLine(on_row(from), on_row(to), to_u32(color), thickness);
  }

  Vec2 measure_text(std::string_view utf8, float size, float wrap_width) const override {
    const ImFont* font = atlas_.font_for(size);
    // Written as a negated comparison so that a NaN size is refused too.
    if (!font || !(size > 0)) return {};
    return text_measure(utf8, size, wrap_width, advance_fn(font, size / font->FontSize));
  }

  // ---- Inspector and stats ----

  ImGuiContext* imgui_context() override { return ctx_; }
  void set_inspector(std::function<void()> draw) override { inspector_ = std::move(draw); }
  void set_inspector_visible(bool visible) override { inspector_visible_ = visible; }
  bool inspector_visible() const override { return inspector_visible_; }

  PaintStats stats() const override {
    PaintStats s = stats_;
    s.atlas_builds = atlas_.builds();
    return s;
  }

 private:
  ImVec2 im(Vec2 p) const { return {p.x, float(height_) - p.y}; }

  // The returned function holds a raw pointer to a font that the next atlas build frees, so use it
  // at once and do not store it.
  static AdvanceFn advance_fn(const ImFont* font, float scale) {
    return [font, scale](char32_t c) { return font->GetCharAdvance(to_imgui_char(c)) * scale; };
  }

  // The fan in ImGui's space (y down), textured by whatever texture is current on the list.
  template <class UvOf>
  void emit_fan(const FillShape& shape, ImU32 col, UvOf&& uv_of) {
    // Fewer than three points enclose no area, so an empty shape adds nothing to the list.
    if (shape.count < 3) return;
    list_->PrimReserve((shape.count - 2) * 3, shape.count);
    // Read after PrimReserve, which can restart the index count when 16-bit indices run out, and
    // before PrimWriteVtx, which advances it.
    const auto base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
    for (int i = 0; i < shape.count; ++i)
      list_->PrimWriteVtx(im(shape.points[i]), uv_of(shape.points[i]), col);
    // Four points give the triangles 0-1-2 and 0-2-3, matching the six indices reserved above. The
    // fan is right only for shapes whose whole outline is visible from point 0.
    for (int i = 1; i + 1 < shape.count; ++i) {
      list_->PrimWriteIdx(base);
      list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
      list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
  }

  // One line of glyph quads; `top_left` is in ImGui's space.
  void emit_glyphs(std::string_view line, const ImFont* font, float scale, ImVec2 top_left, ImU32 col) {
    float x = top_left.x;
    for (size_t pos = 0; pos < line.size();) {
      const char32_t c = utf8_next(line, pos);
      // A carriage return is not bakeable, so without this skip it would show as a replacement
      // mark.
      if (c == '\r') continue;
      const ImFontGlyph* g = font->FindGlyph(to_imgui_char(c));
      if (!g) continue;
      // Blank glyphs such as the space need no quad but still move x.
      if (g->Visible) {
        list_->PrimReserve(6, 4);
        list_->PrimRectUV(ImVec2(x + g->X0 * scale, top_left.y + g->Y0 * scale),
                          ImVec2(x + g->X1 * scale, top_left.y + g->Y1 * scale), ImVec2(g->U0, g->V0),
                          ImVec2(g->U1, g->V1), col);
      }
      x += g->AdvanceX * scale;
    }
  }

  // Call before the backend's and ImGui's NewFrame, so that the new frame picks up the new
  // texture.
  void upload_atlas() {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    if (!ImGui_ImplOpenGL3_CreateFontsTexture()) log_.error("paint: atlas texture upload failed");
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    const ImFontAtlas& atlas = atlas_.imgui();
    if (atlas.TexWidth > max_size || atlas.TexHeight > max_size) {
      log_.error(
          "paint: atlas of {}x{} px exceeds this GPU's {} px; fewer bake sizes or characters would fit",
          atlas.TexWidth, atlas.TexHeight, max_size);
    }
  }

  // An exception ends here, so the canvas is still submitted. Recovery closes the windows and
  // stacks the hook left open, which ImGui would otherwise complain about at the frame's end. The
  // hook stays installed and runs again next frame.
  void run_inspector() {
    try {
      inspector_();
    } catch (const std::exception& e) {
      ImGui::ErrorCheckEndFrameRecover(nullptr);
      log_.error("paint: inspector failed: {}", e.what());
    } catch (...) {
      ImGui::ErrorCheckEndFrameRecover(nullptr);
      log_.error("paint: inspector failed with a non-standard exception");
    }
  }

  Log& log_;
  FrameGate gate_;
  PaintAtlas atlas_;  // outlives ctx_, which refers to its ImFontAtlas
  ImGuiContext* ctx_ = nullptr;
  bool backend_ = false;
  ImDrawList* list_ = nullptr;  // the canvas: ImGui's background list, under any inspector window
  int width_ = 0, height_ = 0;
  std::function<void()> inspector_;
  bool inspector_allowed_;
  bool inspector_visible_ = false;
  PaintStats stats_;
  std::vector<TextLine> lines_;  // reused by every draw_text
};

}  // namespace

std::unique_ptr<Painter> gl_painter_create(Log& log, const PainterDef& def) {
  auto painter = std::make_unique<GlPainter>(log, def);
  // On failure the half-made painter is destroyed on return; init() has already logged the reason.
  if (!painter->init()) return nullptr;
  return painter;
}

}  // namespace reef::paint
