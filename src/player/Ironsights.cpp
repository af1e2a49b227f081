#include "player/Ironsights.hpp"

#include <algorithm>

#include "platform/render/components/camera.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/transform.hpp"
#include "player/FPSPlayer.hpp"

namespace reef::game {

void Ironsights::on_start() {
  hip_position_ = transform().local_position();
  if (SceneObject* c = cameraObj.get())
    if (auto* camera = c->get_component<Camera>()) normal_fov_ = camera->field_of_view;
}

void Ironsights::on_update() {
  const FPSPlayer* player = playerObj.get() ? playerObj.get()->get_component<FPSPlayer>() : nullptr;
  const bool aiming = player && player->zoomed;
  const float k = std::min(1.0f, sightsSpeed * runtime().time().delta_time);
  const Vec3 target = aiming ? hip_position_ + sightsPosition : hip_position_;
  transform().set_local_position(lerp(transform().local_position(), target, k));
  if (SceneObject* c = cameraObj.get())
    if (auto* camera = c->get_component<Camera>())
      camera->field_of_view = lerp(camera->field_of_view, aiming ? zoomFov : normal_fov_, k);
}

REEF_COMPONENT(Ironsights) {
  t.field("playerObj", &Ironsights::playerObj);
  t.field("cameraObj", &Ironsights::cameraObj);
  t.field("sightsPosition", &Ironsights::sightsPosition);
  t.field("zoomFov", &Ironsights::zoomFov);
  t.field("sightsSpeed", &Ironsights::sightsSpeed);
}

}  // namespace reef::game
