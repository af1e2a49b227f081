/*
 * Looks each request up by file path and reads the file on the first one only, handing out shared
 * pointers to the same immutable asset afterwards.
 */
#include "platform/anim/animation_assets.hpp"

#include "platform/anim/anim_clip_file.hpp"
#include "platform/anim/controller_file.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

AnimationAssets* AnimationAssets::of(Runtime& runtime) { return runtime.service<AnimationAssets>(); }

std::shared_ptr<const AnimClip> AnimationAssets::clip(const std::filesystem::path& file,
                                                      const std::string& label) {
  // The key is normalized as text, so "anim/./run.json" and "anim/run.json" share one entry; links
  // on disk are not resolved.
  auto [it, added] = clips_.try_emplace(file.lexically_normal().string());
  if (added) {
    AnimClipRead read = read_clip_file(file, label);
    if (!read.clip) log_.error("animation clip {}", read.error);
    // A failed read stores its null too, which is what keeps later requests from reading and
    // logging again.
    it->second = std::move(read.clip);
  }
  return it->second;
}

std::shared_ptr<const ControllerDef> AnimationAssets::controller(const std::filesystem::path& file,
                                                                 const std::string& label) {
  // Same scheme as clip(), in a map of its own.
  auto [it, added] = controllers_.try_emplace(file.lexically_normal().string());
  if (added) {
    ControllerRead read = read_controller_file(file, label);
    if (!read.controller) log_.error("animation controller {}", read.error);
    it->second = std::move(read.controller);
  }
  return it->second;
}

}  // namespace reef
