#pragma once
// Animation assets as scene data. The file must exist when the scene loads (a missing one is a
// fault of the scene); it is read then, once per run. A malformed file is logged, naming it, and
// plays nothing.
//
//   Animation.clips:     [ "anim/idle.clip.json", {"clip": "anim/shoot.clip.json", "layer": 1, "speed": 1.5}
//   ] Animator.controller: "anim/fail_cutscene.controller.json"   (its states' clips are checked the same
//   way)
#include <memory>
#include <vector>

#include "platform/anim/clip.hpp"
#include "platform/anim/controller.hpp"
#include "platform/runtime/field_codec.hpp"

namespace reef {

struct AnimClipAsset {
  AssetPath asset;
  std::shared_ptr<const AnimClip> clip;  // null when none or malformed
};

struct AnimationClipEntry {
  AnimClipAsset clip;
  int layer = 0;
  float speed = 1;
};

struct AnimControllerAsset {
  AssetPath asset;
  std::shared_ptr<const ControllerDef> controller;           // null when none or malformed
  std::vector<std::shared_ptr<const AnimClip>> state_clips;  // by state; null where a state shows none
};

template <>
struct FieldCodec<AnimClipAsset> {
  static std::string expected() { return "the path of a clip file under assets/"; }
  static bool load(AnimClipAsset& out, const nlohmann::json& j, FieldContext& ctx);
  static nlohmann::json save(const AnimClipAsset& c) { return FieldCodec<AssetPath>::save(c.asset); }
};

template <>
struct FieldCodec<AnimationClipEntry> {
  static std::string expected() {
    return "a clip path, or {\"clip\": path, \"layer\": whole number, \"speed\": number}";
  }
  static bool load(AnimationClipEntry& out, const nlohmann::json& j, FieldContext& ctx);
  static nlohmann::json save(const AnimationClipEntry& e);
};

template <>
struct FieldCodec<AnimControllerAsset> {
  static std::string expected() { return "the path of a controller file under assets/, or null"; }
  static bool load(AnimControllerAsset& out, const nlohmann::json& j, FieldContext& ctx);
  static nlohmann::json save(const AnimControllerAsset& c) { return FieldCodec<AssetPath>::save(c.asset); }
};

}  // namespace reef
