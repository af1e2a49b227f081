/*
 * Helpers that reach the hub, the settings' addresses and the run-time pictures through the
 * runtime passed in. The only state kept here is the set of features already reported as off.
 */
#include "bridges/bridge_support.hpp"

#include <set>

#include "core/Game_Controller.hpp"
#include "core/Sound_Controller.hpp"
#include "platform/render/pixel_image.hpp"
#include "platform/ui/widgets/memory_pictures.hpp"

namespace reef::game {

namespace {
struct FeaturesOff {
  std::set<std::string, std::less<>> said;
};
}  // namespace

void play_click(Runtime& rt) {
  if (Sound_Controller* sound = Game_Controller::Instance(rt).ref_soundController.get()) sound->_BtnSound();
}

std::string feature_address(Runtime& rt, const std::string& base, std::string_view path,
                            std::string_view feature) {
  // The parts are joined as they stand, with no slash added or removed.
  if (!base.empty()) return base + std::string(path);
  auto& said = rt.class_state<FeaturesOff>().said;
  // emplace reports true only for a new name, so a repeated request stays silent.
  if (said.emplace(feature).second) rt.log().info("{}: off (no address in the settings)", feature);
  return {};
}

void show_picture(Runtime& rt, Image& image, const render::Image& pixels) {
  MemoryPictures& pictures = memory_pictures(rt);
  // Must come before the assignment below, which overwrites the old sprite.
  pictures.release(image.sprite);
  image.sprite = pictures.add({pixels.width, pixels.height, pixels.pixels});
}

}  // namespace reef::game
