#pragma once
// A picture: a texture file, optionally a pixel rectangle of it and a pivot. Scene data writes
// "textures/coin.png" for a whole texture, or {"texture": ..., "rect": [x, y, w, h], "pivot": [x, y]}.
#include "platform/runtime/field_codec.hpp"

namespace reef {

struct Sprite {
  AssetPath texture;
  bool whole = true;  // false: `rect` picks part of the texture
  Vec4 rect{};        // x, y, width, height in pixels from the texture's top-left corner
  Vec2 pivot{0.5f, 0.5f};
  bool empty() const { return texture.empty(); }
  friend bool operator==(const Sprite& a, const Sprite& b) {
    return a.texture.path == b.texture.path && a.whole == b.whole && a.rect == b.rect && a.pivot == b.pivot;
  }
};

template <>
struct FieldCodec<Sprite> {
  static std::string expected() { return "a texture path, {\"texture\", \"rect\", \"pivot\"}, or null"; }
  static bool load(Sprite& out, const nlohmann::json& j, FieldContext& ctx) {
    out = {};
    if (j.is_null()) return true;
    if (j.is_string()) return FieldCodec<AssetPath>::load(out.texture, j, ctx);
    if (!j.is_object() || !j.contains("texture")) return ctx.fault(expected(), j), false;
    if (!FieldCodec<AssetPath>::load(out.texture, j["texture"], ctx)) return false;
    if (j.contains("rect")) {
      if (!load_floats(&out.rect.x, 4, 4, j["rect"], ctx, "rect: [x, y, width, height]")) return false;
      out.whole = false;
    }
    if (j.contains("pivot") && !FieldCodec<Vec2>::load(out.pivot, j["pivot"], ctx)) return false;
    return true;
  }
  static nlohmann::json save(const Sprite& s) {
    if (s.empty()) return nullptr;
    if (s.whole) return s.texture.path;
    return {{"texture", s.texture.path},
            {"rect", {s.rect.x, s.rect.y, s.rect.z, s.rect.w}},
            {"pivot", {s.pivot.x, s.pivot.y}}};
  }
};

}  // namespace reef
