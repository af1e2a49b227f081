#pragma once
// The clips and controllers of one run, each file read once. A file with a fault is logged once,
// naming it and what was wrong, and reads as null from then on (its users play nothing).
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/anim/clip.hpp"
#include "platform/anim/controller.hpp"

namespace reef {

class Log;
class Runtime;

class AnimationAssets {
 public:
  explicit AnimationAssets(Log& log) : log_(log) {}
  // The run's cache, set up by the engine wiring; null when it was not.
  static AnimationAssets* of(Runtime& runtime);

  // `label` is the asset path, for messages.
  std::shared_ptr<const AnimClip> clip(const std::filesystem::path& file, const std::string& label);
  std::shared_ptr<const ControllerDef> controller(const std::filesystem::path& file,
                                                  const std::string& label);

 private:
  Log& log_;
  std::unordered_map<std::string, std::shared_ptr<const AnimClip>> clips_;
  std::unordered_map<std::string, std::shared_ptr<const ControllerDef>> controllers_;
};

}  // namespace reef
