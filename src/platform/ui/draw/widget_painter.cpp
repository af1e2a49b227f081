/*
 * Turns the widgets of each canvas into painter calls and keeps the sprites they use. update()
 * drops sprites of released memory pictures, requests glyphs after a scene load and toggles the
 * inspector. draw() first walks the canvases to create missing sprites, then begins the frame and
 * walks them again to draw images, sliders and texts. Both walks get their sprites through
 * picture(), which fills one cache for files and another for pictures made in memory.
 */
#include "platform/ui/draw/widget_painter.hpp"

#include <algorithm>

#include "platform/host/screen_size.hpp"
#include "platform/input/input.hpp"
#include "platform/render/pixel_image.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/canvas.hpp"
#include "platform/ui/widgets/image.hpp"
#include "platform/ui/widgets/memory_pictures.hpp"
#include "platform/ui/widgets/slider.hpp"
#include "platform/ui/widgets/text.hpp"
#include "platform/ui/widgets/ui_focus.hpp"
#include "platform/ui/widgets/ui_rect.hpp"

namespace reef {

WidgetPainter* widget_painter(Runtime& rt) { return rt.service<WidgetPainter>(); }

WidgetPainter::WidgetPainter(std::unique_ptr<paint::Painter> painter, std::string assets_root)
    : painter_(std::move(painter)), assets_root_(std::move(assets_root)) {}

// The returned reference points into a std::map, so adding other pictures does not move it. An
// entry of memory_ lasts until drop_released_pictures() erases it, while pictures_ is never
// trimmed here.
const WidgetPainter::Picture& WidgetPainter::picture(Runtime& rt, const std::string& path) {
  if (MemoryPictures::names_memory(path)) {
    if (auto it = memory_.find(path); it != memory_.end()) return it->second;
    static const Picture kReleased;  // draws nothing
    const MemoryPicture* m = memory_pictures(rt).find(path);
    // Nothing is cached for a name that is not found, so the next call looks it up again.
    if (!m) return kReleased;
    Picture p{painter_->sprite_create({m->width, m->height, m->rgba}), static_cast<float>(m->width),
              static_cast<float>(m->height)};
    return memory_.emplace(path, p).first->second;
  }
  auto it = pictures_.find(path);
  if (it != pictures_.end()) return it->second;
  Picture p;
  render::DecodedImage d = render::image_load(assets_root_ + "/" + path, {});
  if (d.image) {
    p.sprite = painter_->sprite_create({d.image->width, d.image->height, d.image->pixels});
    p.width = static_cast<float>(d.image->width);
    p.height = static_cast<float>(d.image->height);
  } else {
    // Magenta, as for 3D textures, so a broken picture shows at once.
    static constexpr uint8_t magenta[] = {255, 0, 255, 255};
    // Width and height stay 0 here, which makes draw() skip the conversion from pixels to uv.
    p.sprite = painter_->sprite_create({1, 1, magenta});
    log_error_once(path, d.error);
  }
  return pictures_.emplace(path, p).first->second;
}

// Each picture is decoded once, so this runs once per broken file.
void WidgetPainter::log_error_once(const std::string& path, const std::string& why) {
  // log_ is null until the first draw(), which sets it before asking for a picture.
  if (log_) log_->error("picture \"{}\": {}", path, why);
}

void WidgetPainter::request_scene_texts(Runtime& rt) {
  // Every text of the scene, shown or not, so no glyph is missing when a panel opens.
  for (SceneObject* root : rt.roots()) {
    // An explicit stack walks the hierarchy, so a deep scene does not deepen the call stack. The
    // order of visits does not matter, as each text is just handed to the painter.
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      for (Text* t : o->get_components<Text>()) painter_->request_text(t->text);
      for (SceneObject* ch : o->children()) stack.push_back(ch);
    }
  }
}

void WidgetPainter::drop_released_pictures(Runtime& rt) {
  const MemoryPictures& kept = memory_pictures(rt);
  std::erase_if(memory_, [&](const auto& entry) {
    if (kept.find(entry.first)) return false;
    // The sprite has to go before its entry does, because the entry holds the id needed to destroy
    // it.
    painter_->sprite_destroy(entry.second.sprite);
    return true;
  });
}

void WidgetPainter::update(Runtime& rt) {
  drop_released_pictures(rt);
  // The remembered count starts at the largest uint64_t, so a first load_count() of 0 already
  // differs and requests the texts. After that the walk is repeated only when the count changes,
  // not each frame.
  if (SceneManager* scenes = scene_manager(rt); scenes && scenes->load_count() != texts_requested_for_load_) {
    texts_requested_for_load_ = scenes->load_count();
    request_scene_texts(rt);
  }
  if (Input* input = rt.service<Input>(); input && input->key_down(Key::F1))
    painter_->set_inspector_visible(!painter_->inspector_visible());
}

namespace {

// Origin 1 means right or top; any other value means left or bottom. The radial fill ignores the
// origin.
paint::FillMode fill_of(const Image& img) {
  switch (img.fill_method) {
    case FillMethod::None: return paint::FillMode::Full;
    case FillMethod::Horizontal:
      return img.fill_origin == 1 ? paint::FillMode::HorizontalFromRight
                                  : paint::FillMode::HorizontalFromLeft;
    case FillMethod::Vertical:
      return img.fill_origin == 1 ? paint::FillMode::VerticalFromTop : paint::FillMode::VerticalFromBottom;
    case FillMethod::Radial360: return paint::FillMode::Radial360FromTop;
  }
  // Reached only by a value outside the enumerators, which then shows the whole image.
  return paint::FillMode::Full;
}

void align_of(TextAlign a, paint::HAlign& h, paint::VAlign& v) {
  // Relies on TextAlign running row by row from 0 to 8, left to right and top to bottom. Value 5
  // gives 5 % 3 = 2, right, and 5 / 3 = 1, middle. Reordering the enum or adding to it would break
  // the lookup or run past the tables.
  int i = static_cast<int>(a);
  static constexpr paint::HAlign hs[] = {paint::HAlign::Left, paint::HAlign::Center, paint::HAlign::Right};
  static constexpr paint::VAlign vs[] = {paint::VAlign::Top, paint::VAlign::Middle, paint::VAlign::Bottom};
  h = hs[i % 3];
  v = vs[i / 3];
}

paint::Rect rect_of(const ScreenRect& r) { return {r.x, r.y, r.width, r.height}; }

// The pictures a widget may draw: its image's and its button's pressed one.
template <class F>
void for_each_sprite(const SceneObject& o, F&& f) {
  auto* img = o.get_component<Image>();
  if (!img || !img->active_and_enabled()) return;
  if (!img->sprite.empty()) f(img->sprite);
  // The pressed picture is offered even while the button is up, so it is already loaded when the
  // press comes.
  if (auto* b = o.get_component<Button>(); b && !b->pressed_sprite.empty()) f(b->pressed_sprite);
}

}  // namespace

// A bright frame just outside the widget the pad or the keys have reached, over everything.
void WidgetPainter::draw_focus_frame(const ScreenRect& r, const ScreenSize& screen) {
  // The thickness is 1/200 of the shorter screen side, but at least 2 pixels: 1920 x 1080 gives
  // 5.4, while 640 x 360 would give 1.8 and is raised to 2.
  const float w = std::max(2.0f, static_cast<float>(std::min(screen.width, screen.height)) / 200);
  const Color c{1.0f, 0.85f, 0.2f, 1};
  // The two horizontal strips are longer by w at both ends and so fill the corners; the vertical
  // ones span just the widget's height, so no strips overlap.
  painter_->draw_rect({r.x - w, r.y - w, r.width + 2 * w, w}, c);
  painter_->draw_rect({r.x - w, r.y + r.height, r.width + 2 * w, w}, c);
  painter_->draw_rect({r.x - w, r.y, w, r.height}, c);
  painter_->draw_rect({r.x + r.width, r.y, w, r.height}, c);
}

void WidgetPainter::draw(Runtime& rt) {
  log_ = &rt.log();
  ScreenSize screen;
  if (auto* s = rt.service<ScreenSize>()) screen = *s;
  const std::vector<Canvas*> canvases = canvases_in_draw_order(rt);
  // Pictures new this frame are made before the frame begins, which packs them, so they show now.
  for (Canvas* canvas : canvases)
    for (Transform* t : canvas->transform().active_subtree())
      for_each_sprite(t->object(), [this, &rt](const Sprite& s) { picture(rt, s.texture.path); });
  painter_->begin_frame(screen.width, screen.height, rt.time().unscaled_delta_time);

  for (Canvas* canvas : canvases) {
    float scale = canvas->scale_for(static_cast<float>(screen.width), static_cast<float>(screen.height));
    for (Transform* t : canvas->transform().active_subtree()) {
      SceneObject& o = t->object();
      auto* rect = o.get_component<UiRect>();
      // Without a UiRect there is no place to draw, so the object's image, slider and text are all
      // skipped.
      if (!rect) continue;
      ScreenRect r = rect->screen_rect();
      if (auto* img = o.get_component<Image>(); img && img->active_and_enabled()) {
        paint::ImageDraw d;
        d.rect = rect_of(r);
        const Sprite* pic = &img->sprite;
        if (auto* b = o.get_component<Button>(); b && b->pressed() && !b->pressed_sprite.empty())
          pic = &b->pressed_sprite;
        // An image with no picture is still drawn below, with its tint and fill and the default
        // sprite of ImageDraw.
        if (!pic->empty()) {
          const Picture& p = picture(rt, pic->texture.path);
          d.sprite = p.sprite;
          if (!pic->whole && p.width > 0)
            d.uv =
                paint::uv_from_pixels(pic->rect.x, pic->rect.y, pic->rect.z, pic->rect.w, p.width, p.height);
        }
        Color c = img->color;
        // The fade multiplies the image's own alpha: 0.8 at a fade of 0.5 is drawn at 0.4.
        c.a *= img->fade_alpha();
        d.tint = c;
        d.fill = fill_of(*img);
        d.amount = img->fill_amount();
        painter_->draw_image(d);
      }
      // An Image on the same object replaces this plain look, even when that Image is disabled.
      if (auto* s = o.get_component<Slider>(); s && s->active_and_enabled() && !o.get_component<Image>()) {
        float span = s->max_value - s->min_value;
        // The share of the range that is filled: 2.5 in 0 to 10 gives 0.25. An empty range gives 0
        // instead of dividing by zero.
        float k = span != 0 ? (s->value() - s->min_value) / span : 0;
        // The track takes the middle 30% of the height, with 35% left free above and below.
        painter_->draw_rect(rect_of({r.x, r.y + r.height * 0.35f, r.width, r.height * 0.3f}),
                            {0.2f, 0.2f, 0.2f, 0.8f});
        painter_->draw_rect(rect_of({r.x, r.y + r.height * 0.35f, r.width * k, r.height * 0.3f}),
                            {0.95f, 0.75f, 0.2f, 1});
        // The knob is half as wide as the widget is high and centred on the end of the filled
        // part. With width 200, height 40 and k 0.25 it runs from x + 40 to x + 60. At k 0 or 1 it
        // sticks out past the edge by a quarter of the height.
        painter_->draw_rect(rect_of({r.x + r.width * k - r.height * 0.25f, r.y, r.height * 0.5f, r.height}),
                            Color::white());
      }
      // Drawn after the image and slider, so a text on the same object lies on top of them.
      if (auto* txt = o.get_component<Text>(); txt && txt->active_and_enabled() && !txt->text.empty()) {
        paint::TextDraw d;
        d.text = txt->text;
        d.rect = rect_of(r);
        // The font size is in canvas units and needs the canvas scale; the rectangle comes from
        // screen_rect() and is used as it is.
        d.size = static_cast<float>(txt->font_size) * scale;
        d.color = txt->color;
        align_of(txt->alignment, d.h_align, d.v_align);
        d.wrap = txt->wrap;
        painter_->draw_text(d);
      }
    }
  }
  if (const UiFocus* focus = rt.service<UiFocus>())
    if (const std::optional<ScreenRect> r = focus->focused_rect()) draw_focus_frame(*r, screen);
  painter_->render();
}

}  // namespace reef
