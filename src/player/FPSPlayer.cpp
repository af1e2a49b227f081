/*
 * Keeps the player's hit points and zoom state. Damage goes to the head-up display first, then to
 * the hit points, the pain sound and the view jolt, and ends in Die when nothing is left. Zooming
 * is a handshake between zoomClick and on_fixed_update, each clearing the flag that holds back the
 * other.
 */
#include "player/FPSPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Game_Controller.hpp"
#include "hud/UIController.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/transform.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::game {

namespace {

constexpr float kHealingCap = 100;

SceneObject* main_camera(Runtime& rt) { return rt.find_with_tag("MainCamera"); }

// A jolt component: small values are pushed out to ±50 so every hit is felt.
int jolt_component(Runtime& rt) {
  // Zero passes through unchanged: 30 becomes 50, -7 becomes -50, while 80 and 0 stay as they are.
  int v = rt.random().range(-100, 100);
  if (v >= 1 && v <= 49) return 50;
  if (v >= -49 && v <= -1) return -50;
  return v;
}

}  // namespace

float FPSPlayer::now() const { return static_cast<float>(runtime().time().time); }

void FPSPlayer::on_start() {
  SceneObject& text = runtime().create_object("HealthText", &object());
  text.add_component<Text>();
  healthGuiObjInstance = ObjectRef(&text);
}

void FPSPlayer::on_update() {
  // Runs each frame, so a number written by show_hit_points lasts no longer than the next update.
  if (SceneObject* o = healthGuiObjInstance.get())
    if (auto* text = o->get_component<Text>()) text->set_text("");
}

void FPSPlayer::show_hit_points() {
  if (SceneObject* o = healthGuiObjInstance.get())
    if (auto* text = o->get_component<Text>()) text->set_text(std::to_string(std::lrint(hitPoints)));
}

void FPSPlayer::ApplyDamage(float damage) {
  // The bar is told before the hit point check, so damage still reaches it after hitPoints has run
  // out.
  if (UIController* hud = Game_Controller::Instance(runtime()).ref_UIController.get())
    hud->damage_HealthBAR(damage);
  if (hitPoints <= 0) return;
  hitPoints -= damage;
  show_hit_points();
  SceneObject* camera = main_camera(runtime());
  const Vec3 at = camera ? camera->transform().position() : transform().position();
  const float T = now();
  // The timer spaces pain sounds 0.5 to 0.75 s apart under rapid hits; it starts at -1, so the
  // first hit is heard.
  if (T > gotHitTimer && !painBig.empty() && !painLittle.empty()) {
    // hitPoints is already reduced here: a hit of 25 at 60 leaves 35 and plays the big sound.
    AudioSource::play_clip_at_point(runtime(), (damage > 30 || hitPoints < 40) ? painBig : painLittle, at);
    gotHitTimer = T + runtime().random().range(0.5f, 0.75f);
  }
  const int a = jolt_component(runtime());
  const int b = jolt_component(runtime());
  if (camera) {
    Transform& view = camera->transform();
    const Vec3 e = view.local_euler_angles();
    const Quat jolted = Quat::euler({e.x - static_cast<float>(a), e.y - static_cast<float>(b), e.z});
    // Only 0.016 of the way is taken, so a jolt of 50 on a single axis turns the view by about 0.8
    // degrees.
    view.set_local_rotation(slerp(view.local_rotation(), jolted, 0.016f));
  }
  // The early return above keeps later hits on a dead player from reaching this again.
  if (hitPoints <= 0) Die();
}

void FPSPlayer::Die() {
  SceneObject* camera = main_camera(runtime());
  AudioSource::play_clip_at_point(runtime(), die,
                                  camera ? camera->transform().position() : transform().position(), 1);
}

void FPSPlayer::HealPlayer(float healAmt) {
  if (hitPoints <= 0) return;
  healAmt = std::min(healAmt, kHealingCap);
  hitPoints = std::min(hitPoints + healAmt, maximumHitPoints);
  show_hit_points();
  // maximumHitPoints may lie above the cap: with 200, healing 25 at 90 gives 115, which is brought
  // back to 100 here.
  if (hitPoints >= kHealingCap) hitPoints = kHealingCap;
}

void FPSPlayer::zoomClick() {
  // Further clicks are ignored until a fixed step has cleared this flag, so several clicks between
  // two steps toggle only once.
  if (zoomStartState) return;
  const float T = now();
  zoomStart = T;
  zoomStartState = true;
  zoomEndState = false;
  if (zoomEnd - T < 0.4f) zoomed = !zoomed;
}

void FPSPlayer::on_fixed_update() {
  // Handles one release per click. Both flags start false, so the first step also passes through
  // here and, with zoomStart at -2, leaves zoomed off.
  if (zoomEndState) return;
  const float T = now();
  zoomEnd = T;
  zoomEndState = true;
  zoomStartState = false;
  if (T - zoomStart > 0.4f) zoomed = false;
}

REEF_COMPONENT(FPSPlayer) {
  t.field("hitPoints", &FPSPlayer::hitPoints);
  t.field("maximumHitPoints", &FPSPlayer::maximumHitPoints);
  t.field("hitPoints_Bar", &FPSPlayer::hitPoints_Bar);
  t.field("painLittle", &FPSPlayer::painLittle);
  t.field("painBig", &FPSPlayer::painBig);
  t.field("die", &FPSPlayer::die);
  t.op("ApplyDamage", &FPSPlayer::ApplyDamage);
  t.op("HealPlayer", &FPSPlayer::HealPlayer);
  t.op("zoomClick", &FPSPlayer::zoomClick);
  t.op("Die", &FPSPlayer::Die);
}

}  // namespace reef::game
