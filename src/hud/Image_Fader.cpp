/*
 * Runs one hit overlay from activation to hiding: on_enable picks the picture and starts the
 * sequence, whose end deactivates the object so that the next activation can begin again.
 */
#include "hud/Image_Fader.hpp"

#include "platform/runtime/registry.hpp"
#include "platform/runtime/scene_object.hpp"
#include "platform/ui/widgets/image.hpp"

namespace reef::game {

void Image_Fader::on_enable() {
  auto* image = object().get_component<Image>();
  if (!image) return;
  // A new hit cancels what is left of the last fade and starts fully visible.
  image->cross_fade_alpha(1, 0, false);
  if (ref_imgs.empty()) {
    image->sprite = {};
    image->cross_fade_alpha(0, 0, false);  // nothing to show
  } else {
    // The index is a registered field, so it may arrive out of range and is reset before use. With
    // three pictures, hits show 0, 1, 2 and then 0 again.
    if (sprite_Index < 0 || sprite_Index >= static_cast<int>(ref_imgs.size())) sprite_Index = 0;
    image->sprite = ref_imgs[static_cast<size_t>(sprite_Index)];
    sprite_Index += 1;
    if (sprite_Index >= static_cast<int>(ref_imgs.size())) sprite_Index = 0;
  }
  start_sequence(DamgeFade());
}

Sequence Image_Fader::DamgeFade() {
  if (auto* image = object().get_component<Image>()) image->cross_fade_alpha(0, fade_duration, false);
  co_await wait_seconds(fade_duration);
  object().set_active(false);
}

REEF_COMPONENT(Image_Fader) {
  t.field("fade_duration", &Image_Fader::fade_duration);
  t.field("ref_imgs", &Image_Fader::ref_imgs);
  t.field("sprite_Index", &Image_Fader::sprite_Index);
}

}  // namespace reef::game
