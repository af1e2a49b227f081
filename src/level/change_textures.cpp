/*
 * Looks up the selected level in a fixed table on start and applies that row to the ground's
 * renderer, the shared render environment and the colour effect. The three parts are independent:
 * without a ground renderer, the fog and the effect are still set.
 */
#include "level/change_textures.hpp"

#include <array>
#include <optional>

#include "core/Game_Controller.hpp"
#include "platform/render/components/camera.hpp"
#include "platform/render/components/light.hpp"
#include "platform/render/components/mesh_renderer.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

namespace {

enum class FogChange { Keep, Off, Dusk };

// An empty `tiling` or `tint` leaves the renderer's own value alone, as FogChange::Keep does for
// the fog.
struct Dressing {
  int texture;
  std::optional<float> tiling;
  std::optional<int> tint;  // grey level, 0..255
  FogChange fog = FogChange::Keep;
  bool color_effect = false;
};

// By level number, 1 to 10.
const std::array<Dressing, 10> kDressings = {{
    {0, {}, {}},
    {1, 30, {}},
    {2, 30, {}, FogChange::Keep, true},
    {1, 30, {}, FogChange::Keep, true},
    {3, 10, 184, FogChange::Off},
    {0, 10, 138, FogChange::Off},
    {2, 30, 181, FogChange::Off},
    {0, {}, {}},
    {1, 30, {}},
    {4, 10, 210, FogChange::Dusk, true},
}};

constexpr Color kDuskFog{64 / 255.0f, 79 / 255.0f, 65 / 255.0f, 1};
constexpr float kDuskFogDensity = 0.009f;

}  // namespace

void change_textures::on_start() {
  const int level = Game_Controller::Instance(runtime()).selected_Level;
  // Level 5 reads row 4: texture 3, tiling 10, grey 184, fog off. A number outside the table
  // changes nothing.
  if (level < 1 || level > static_cast<int>(kDressings.size())) return;
  const Dressing& d = kDressings[static_cast<size_t>(level - 1)];

  if (MeshRenderer* ground = get_component<MeshRenderer>()) {
    // A missing or empty texture is logged and the old one stays, but tiling and tint below still
    // apply.
    if (static_cast<size_t>(d.texture) < ref_terrianTexture.size() &&
        !ref_terrianTexture[static_cast<size_t>(d.texture)].empty())
      ground->texture = ref_terrianTexture[static_cast<size_t>(d.texture)];
    else
      runtime().log().error("change_textures on \"{}\": level {} wants ground texture {}, and there are {}",
                            object().path(), level, d.texture, ref_terrianTexture.size());
    if (d.tiling) ground->tiling = {*d.tiling, *d.tiling};
    if (d.tint) {
      // Scales the grey level to 0..1, so 184 becomes about 0.72 in each channel.
      const float g = static_cast<float>(*d.tint) / 255.0f;
      ground->color = {g, g, g, 1};
    }
  }

  RenderEnvironment& env = render_environment(runtime());
  if (d.fog == FogChange::Off) env.fog = false;
  // Sets only colour and density; whether fog is drawn stays as the scene has it.
  if (d.fog == FogChange::Dusk) {
    env.fog_color = kDuskFog;
    env.fog_density = kDuskFogDensity;
  }

  if (d.color_effect) {
    SceneObject* holder = ref_color_effect.get();
    if (ColorGradingEffect* effect = holder ? holder->get_component<ColorGradingEffect>() : nullptr)
      effect->set_enabled(true);
  }
}

REEF_COMPONENT(change_textures) {
  t.field("ref_terrianTexture", &change_textures::ref_terrianTexture);
  t.field("ref_color_effect", &change_textures::ref_color_effect);
}

}  // namespace reef::game
