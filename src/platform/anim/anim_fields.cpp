/*
 * Loads animation references from scene data: the asset path is decoded first, then the runtime's
 * animation service supplies the clip or controller for it. Each load resets its target before
 * reading, so nothing from an earlier value remains. Faults go to the field context and make the
 * load return false.
 */
#include "platform/anim/anim_fields.hpp"

#include "platform/anim/animation_assets.hpp"

namespace reef {

namespace {

// Notes the fault itself, so callers only need to return false on null.
AnimationAssets* assets_of(FieldContext& ctx) {
  AnimationAssets* assets = AnimationAssets::of(ctx.runtime());
  if (!assets) ctx.fault_message("no animation assets service is wired into this run");
  return assets;
}

}  // namespace

bool FieldCodec<AnimClipAsset>::load(AnimClipAsset& out, const nlohmann::json& j, FieldContext& ctx) {
  out = {};
  if (!j.is_string()) return ctx.fault(expected(), j), false;
  if (!FieldCodec<AssetPath>::load(out.asset, j, ctx)) return false;
  AnimationAssets* assets = assets_of(ctx);
  if (!assets) return false;
  out.clip = assets->clip(out.asset.file, out.asset.path);
  return true;
}

bool FieldCodec<AnimationClipEntry>::load(AnimationClipEntry& out, const nlohmann::json& j,
                                          FieldContext& ctx) {
  out = {};
  // A plain string is the short form: it names the clip, and layer and speed keep their defaults.
  if (j.is_string()) return FieldCodec<AnimClipAsset>::load(out.clip, j, ctx);
  if (!j.is_object() || !j.contains("clip")) return ctx.fault(expected(), j), false;
  bool ok = true;
  for (auto& [key, value] : j.items()) {
    if (key == "clip")
      ok = FieldCodec<AnimClipAsset>::load(out.clip, value, ctx) && ok;
    else if (key == "layer")
      ok = FieldCodec<int>::load(out.layer, value, ctx) && ok;
    else if (key == "speed")
      ok = FieldCodec<float>::load(out.speed, value, ctx) && ok;
    else
      ok = (ctx.fault_message("unknown key \"" + key + "\" in an animation clip entry"), false);
  }
  // at() throws for a missing key, so this relies on the entry's default speed not being negative.
  if (out.speed < 0) ok = (ctx.fault("a speed of 0 or more", j.at("speed")), false);
  return ok;
}

// Writes the object form with all three members, even for an entry loaded from a plain string.
nlohmann::json FieldCodec<AnimationClipEntry>::save(const AnimationClipEntry& e) {
  return {{"clip", FieldCodec<AnimClipAsset>::save(e.clip)}, {"layer", e.layer}, {"speed", e.speed}};
}

bool FieldCodec<AnimControllerAsset>::load(AnimControllerAsset& out, const nlohmann::json& j,
                                           FieldContext& ctx) {
  out = {};
  if (!FieldCodec<AssetPath>::load(out.asset, j, ctx)) return false;
  // An empty path is a valid "no controller" and needs no animation service.
  if (out.asset.empty()) return true;
  AnimationAssets* assets = assets_of(ctx);
  if (!assets) return false;
  out.controller = assets->controller(out.asset.file, out.asset.path);
  // With no controller returned, the path is kept, state_clips stays empty and the load still
  // succeeds.
  if (!out.controller) return true;
  bool ok = true;
  // state_clips runs parallel to the controller's states. A state without a clip keeps an empty
  // slot, so with states Idle (no clip) and Run, Run's clip is at index 1.
  out.state_clips.resize(out.controller->states.size());
  for (size_t i = 0; i < out.controller->states.size(); ++i) {
    const ControllerState& state = out.controller->states[i];
    if (state.clip.empty()) continue;
    auto file = ctx.asset(state.clip);
    if (!file) {
      ctx.fault_message(out.asset.path + ": state \"" + state.name + "\": missing asset \"" + state.clip +
                        "\"");
      // The loop goes on after a missing asset, so each state that lacks its file is reported.
      ok = false;
      continue;
    }
    out.state_clips[i] = assets->clip(*file, state.clip);
  }
  return ok;
}

}  // namespace reef
