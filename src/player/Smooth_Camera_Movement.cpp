/*
 * Steers a camera from a touch area. Starting up builds the area from the screen size, each update
 * turns its drag into a scaled direction for Aim, and LookAngles adds that to the stored angles
 * and applies them. The overlay pass keeps the area itself up to date.
 */
#include "player/Smooth_Camera_Movement.hpp"

#include <algorithm>

#include "platform/runtime/registry.hpp"
#include "platform/runtime/transform.hpp"

namespace reef::game {

void LookAngles::turn(Transform& t, Vec2 direction, float sensX, float sensY, float minX, float maxX,
                      float minY, float maxY) {
  // The members are references, so the new totals land in the caller's own fields. Clamping the
  // total, not the step, means a drag back from a limit takes effect at once.
  rotationX = std::clamp(rotationX + direction.x * sensX, minX, maxX);
  rotationY = std::clamp(rotationY + direction.y * sensY, minY, maxY);
  t.set_local_euler_angles({-rotationY, rotationX, 0});
}

void Smooth_Camera_Movement::on_start() {
  const int W = screen_width(runtime()), H = screen_height(runtime());
  scheight = static_cast<float>(H);
  // For a width of 1280 this gives 640 + 128 + 128 + 160 + 106 = 1162; the last three terms are
  // whole-number divisions.
  scwidth = static_cast<float>(W) * 0.5f + static_cast<float>(W) / 10.0f + static_cast<float>(W / 10) +
            static_cast<float>(W / 8) + static_cast<float>(W / 12);
  selected_rect2 = {0, 0, scwidth, scheight};
  // on_update and on_overlay use touchAim without a test, so it must exist before either runs.
  touchAim = std::make_unique<TouchScreenVal>(runtime(), selected_rect2, TouchPosition::TopLeft);
  runtime().log().info("SCREEN WIDH IS {}", H);
}

void Smooth_Camera_Movement::on_update() {
  const Vec2 d = touchAim->OnDragDirection(true);
  // The drag is in overlay pixels with y down; flipping y makes an upward drag raise rotationY.
  Aim(Vec2{d.x, -d.y} * TouchSensMult);
}

void Smooth_Camera_Movement::Aim(Vec2 direction) {
  mouseDirection = direction;
  LookAngles{rotationX, rotationY}.turn(transform(), direction, sensitivityX, sensitivityY, minimumX,
                                        maximumX, minimumY, maximumY);
}

void Smooth_Camera_Movement::on_overlay() { touchAim->Draw(); }

REEF_COMPONENT(Smooth_Camera_Movement) {
  t.field("sensitivityX", &Smooth_Camera_Movement::sensitivityX);
  t.field("sensitivityY", &Smooth_Camera_Movement::sensitivityY);
  t.field("minimumX", &Smooth_Camera_Movement::minimumX);
  t.field("maximumX", &Smooth_Camera_Movement::maximumX);
  t.field("minimumY", &Smooth_Camera_Movement::minimumY);
  t.field("maximumY", &Smooth_Camera_Movement::maximumY);
  t.field("TouchSensMult", &Smooth_Camera_Movement::TouchSensMult);
}

}  // namespace reef::game
