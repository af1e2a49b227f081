// Behaviour and scene-data declarations of the widget components.
#include <algorithm>

#include "platform/host/screen_size.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/canvas.hpp"
#include "platform/ui/widgets/image.hpp"
#include "platform/ui/widgets/slider.hpp"
#include "platform/ui/widgets/text.hpp"
#include "platform/ui/widgets/ui_rect.hpp"

namespace reef {

std::span<const std::string_view> reef_enum_names(TextAlign) {
  static constexpr std::string_view names[] = {"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                               "Right",   "BottomLeft", "Bottom",   "BottomRight"};
  return names;
}

std::span<const std::string_view> reef_enum_names(FillMethod) {
  static constexpr std::string_view names[] = {"None", "Horizontal", "Vertical", "Radial360"};
  return names;
}

// --- Layout ----------------------------------------------------------------------------------------

float Canvas::scale_for(float w, float h) const {
  // Without a usable reference size there is no ratio to take, so one canvas unit becomes one
  // pixel.
  if (reference_width <= 0 || reference_height <= 0) return 1;
  // Blend the width and height ratios in log space, as a designer expects from "match".
  float lw = std::log2(w / reference_width), lh = std::log2(h / reference_height);
  // A match of 0 follows the width and 1 the height. With a 1920x1080 reference on a 3840x1080
  // screen the logs are 1 and 0, so a match of 0.5 gives 2^0.5, about 1.41, not the plain average
  // 1.5.
  return std::exp2(lerp(lw, lh, clamp01(match)));
}

std::vector<Canvas*> canvases_in_draw_order(Runtime& rt) {
  std::vector<Canvas*> canvases;
  for (SceneObject* root : rt.roots())
    if (!root->destroyed() && root->active_self())
      for (Canvas* c : root->get_components_in_children<Canvas>()) {
        // Only outermost canvases are listed: a nested one lies in its outer canvas's subtree, so
        // callers that walk subtrees would otherwise visit its widgets twice.
        const SceneObject* up = c->object().parent();
        while (up && !up->get_component<Canvas>()) up = up->parent();
        if (!up) canvases.push_back(c);
      }
  // Stable, so canvases of equal sort_order keep the order they were found in; widget_at walks the
  // result backwards to start with the topmost.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
  return canvases;
}

ScreenRect UiRect::screen_rect() const {
  // The parent rectangle: the nearest UiRect above, or the whole canvas.
  const SceneObject* p = object().parent();
  const UiRect* parent_rect = nullptr;
  // A canvas on this very object ends the search before it starts, so its rectangle is laid out
  // against the whole screen.
  const Canvas* canvas = object().get_component<Canvas>();
  for (; p && !canvas; p = p->parent()) {
    if (!parent_rect) parent_rect = p->get_component<UiRect>();
    canvas = p->get_component<Canvas>();
    if (canvas && parent_rect && &parent_rect->object() == p) break;
  }
  ScreenSize screen;
  if (auto* s = runtime().service<ScreenSize>()) screen = *s;
  float scale =
      canvas ? canvas->scale_for(static_cast<float>(screen.width), static_cast<float>(screen.height)) : 1;
  ScreenRect parent{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  // Recurses up one rectangle at a time. A UiRect that shares its object with a canvas is passed
  // over, so its children are laid out against the whole screen.
  if (parent_rect && !parent_rect->object().get_component<Canvas>()) parent = parent_rect->screen_rect();
  float ax0 = parent.x + parent.width * anchor_min.x, ay0 = parent.y + parent.height * anchor_min.y;
  float ax1 = parent.x + parent.width * anchor_max.x, ay1 = parent.y + parent.height * anchor_max.y;
  // Equal anchors leave the scaled size as the whole extent. With anchors 0 and 1 in a parent 1000
  // pixels wide from x = 0, size.x -20 and scale 2 give w = 960; a centred pivot puts px at 500
  // and the left edge at 20.
  float w = (ax1 - ax0) + size.x * scale, h = (ay1 - ay0) + size.y * scale;
  float px = lerp(ax0, ax1, pivot.x) + offset.x * scale, py = lerp(ay0, ay1, pivot.y) + offset.y * scale;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

REEF_COMPONENT(Canvas) {
  t.field("reference_width", &Canvas::reference_width);
  t.field("reference_height", &Canvas::reference_height);
  t.field("match", &Canvas::match);
  t.field("sort_order", &Canvas::sort_order);
}

REEF_COMPONENT(UiRect) {
  t.field("anchor_min", &UiRect::anchor_min);
  t.field("anchor_max", &UiRect::anchor_max);
  t.field("pivot", &UiRect::pivot);
  t.field("offset", &UiRect::offset);
  t.field("size", &UiRect::size);
}

// --- Text ------------------------------------------------------------------------------------------

REEF_COMPONENT(Text) {
  t.field("text", &Text::text);
  t.field("font_size", &Text::font_size);
  t.field("color", &Text::color);
  t.field("alignment", &Text::alignment);
  t.field("wrap", &Text::wrap);
}

// --- Image -----------------------------------------------------------------------------------------

void Image::set_fill_amount(float amount) { fill_amount_ = std::isnan(amount) ? 0 : clamp01(amount); }

void Image::cross_fade_alpha(float target, float duration, bool ignore_time_scale) {
  target = clamp01(target);
  // Applies at once and drops a running fade; this also keeps a zero duration out of the division
  // in on_update.
  if (duration <= 0) {
    fade_alpha_ = target;
    fading_ = false;
    return;
  }
  // Starts from the current alpha, so a fade that interrupts another doesn't jump.
  fade_from_ = fade_alpha_;
  fade_to_ = target;
  fade_duration_ = duration;
  fade_elapsed_ = 0;
  fade_real_time_ = ignore_time_scale;
  fading_ = true;
}

void Image::on_update() {
  if (!fading_) return;
  const Time& t = runtime().time();
  fade_elapsed_ += fade_real_time_ ? t.unscaled_delta_time : t.delta_time;
  float k = clamp01(fade_elapsed_ / fade_duration_);
  // Fading from 1 to 0 over 0.5 s, after 0.2 s k is 0.4 and the alpha 0.6.
  fade_alpha_ = lerp(fade_from_, fade_to_, k);
  if (k >= 1) fading_ = false;
}

REEF_COMPONENT(Image) {
  t.field("sprite", &Image::sprite);
  t.field("color", &Image::color);
  t.field("fill_method", &Image::fill_method);
  t.field("fill_origin", &Image::fill_origin);
  t.property("fill_amount", &Image::fill_amount, &Image::set_fill_amount);
}

// --- Button ----------------------------------------------------------------------------------------

void Button::press() {
  // A refused press leaves pressed_ as it was, so a release with no earlier press does nothing.
  if (!interactable || !active_and_enabled()) return;
  pressed_ = true;
  invoke_bindings(on_press);
}

void Button::release(bool over_button) {
  if (!pressed_) return;
  pressed_ = false;
  // A button made non-interactable while held loses its press without on_release or a click.
  if (!interactable) return;
  invoke_bindings(on_release);
  if (over_button) click();
}

void Button::click() {
  // Checked here too, since UiFocus calls click without a press, and an on_release binding may
  // just have disabled the button.
  if (!interactable || !active_and_enabled()) return;
  invoke_bindings(on_click);
  auto listeners = click_listeners;  // a listener may add or remove listeners
  for (auto& l : listeners) l();
}

REEF_COMPONENT(Button) {
  t.field("interactable", &Button::interactable);
  t.field("cancel", &Button::cancel);
  t.field("pressed_sprite", &Button::pressed_sprite);
  t.field("on_press", &Button::on_press);
  t.field("on_release", &Button::on_release);
  t.field("on_click", &Button::on_click);
  t.op("click", &Button::click);
}

// --- Slider ----------------------------------------------------------------------------------------

void Slider::set_value_silently(float v) {
  // The bounds may be reversed: a min_value of 10 and max_value of 0 still clamp to 0..10. NaN
  // becomes the lower bound.
  float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
  value_ = std::isnan(v) ? lo : clamp(v, lo, hi);
}

void Slider::set_value(float v) {
  float before = value_;
  set_value_silently(v);
  // Compares after clamping, so pushing a slider further past its end notifies nobody.
  if (value_ == before) return;
  invoke_bindings(on_value_changed, value_);
  // Copied so that listeners may change the list while it runs. If one sets the slider again,
  // those after it get the newer value.
  auto listeners = change_listeners;
  for (auto& l : listeners) l(value_);
}

REEF_COMPONENT(Slider) {
  t.field("min_value", &Slider::min_value);
  t.field("max_value", &Slider::max_value);
  t.field("interactable", &Slider::interactable);
  t.field("on_value_changed", &Slider::on_value_changed);
  // Setting the value from scene data notifies nobody. The setter clamps to the bounds in force
  // when it runs, so they have to be set first.
  t.property("value", &Slider::value, &Slider::set_value_silently);
}

}  // namespace reef
