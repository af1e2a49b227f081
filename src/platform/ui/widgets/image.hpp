#pragma once
// A picture widget with a colour, an opacity, and a fill amount (kept within 0..1) that shows part
// of the picture horizontally, vertically or radially. Its opacity can fade to a target over a
// duration, on game time or on real time.
#include <span>
#include <string_view>

#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/sprite.hpp"

namespace reef {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
std::span<const std::string_view> reef_enum_names(FillMethod);
// Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
// Radial: 0 from the top, clockwise.

class Image : public Component {
 public:
  Sprite sprite;
  Color color = Color::white();
  FillMethod fill_method = FillMethod::None;
  int fill_origin = 0;

  float fill_amount() const { return fill_amount_; }
  void set_fill_amount(float amount);
  // The opacity the fade multiplies with the colour's own.
  float fade_alpha() const { return fade_alpha_; }
  // Fades the opacity to `target` over `duration` seconds (real seconds when ignore_time_scale).
  void cross_fade_alpha(float target, float duration, bool ignore_time_scale);

  void on_update() override;

 private:
  float fill_amount_ = 1;
  float fade_alpha_ = 1;
  float fade_from_ = 1, fade_to_ = 1, fade_duration_ = 0, fade_elapsed_ = 0;
  bool fade_real_time_ = false;
  bool fading_ = false;
};

}  // namespace reef
