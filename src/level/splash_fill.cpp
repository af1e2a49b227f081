/*
 * Moves a splash screen's progress image on by a fixed amount per call and asks for the next scene
 * once the fill reaches the threshold.
 */
#include "level/splash_fill.hpp"

#include "platform/scene/scene_manager.hpp"

namespace reef::game {

namespace {

// A step per call, not per second: from empty, a threshold of 0.6 takes about 100 calls.
constexpr float kFillPerFrame = 0.006f;

}  // namespace

void splash_step(Component& splash, Image* progress, float threshold, std::string_view next_scene,
                 bool& requested) {
  if (!progress || requested) return;
  if (progress->fill_amount() >= threshold) {
    // The caller keeps this flag between calls; once set, later calls return at the top.
    requested = true;
    splash.runtime().log().info("splash: loading \"{}\"", next_scene);
    if (SceneManager* scenes = scene_manager(splash.runtime())) scenes->load_scene(next_scene);
    return;
  }
  progress->set_fill_amount(progress->fill_amount() + kFillPerFrame);
}

}  // namespace reef::game
