#include "app/autoplayer.hpp"

#include <cmath>

#include "app/scene_peek.hpp"
#include "platform/anim/animation.hpp"
#include "platform/host/screen_size.hpp"
#include "platform/render/components/camera.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/canvas.hpp"
#include "platform/ui/widgets/image.hpp"
#include "platform/ui/widgets/joystick.hpp"
#include "platform/ui/widgets/ui_input.hpp"
#include "platform/ui/widgets/ui_rect.hpp"

namespace reef::app {

namespace {

constexpr float kPi = 3.14159265f;
constexpr const char* kTutorialButtons[] = {"Next1", "Next2", "Next3", "Next4", "Next5", "Next6", "Skip"};

float yaw_of(Vec3 d) { return std::atan2(d.x, d.z) * 180 / kPi; }
// Positive looks down, as the world's pitch does.
float pitch_of(Vec3 d) { return std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 180 / kPi; }
float wrap180(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  return (a < 0 ? a + 360.0f : a) - 180.0f;
}

bool binds(const std::vector<Binding>& bindings, std::string_view op) {
  for (const Binding& b : bindings)
    if (b.op == op) return true;
  return false;
}

// The button a person would press for `op`: the one whose press or click calls it, else one named
// by the usual name.
SceneObject* button_for(const Runtime& rt, std::string_view op,
                        std::initializer_list<std::string_view> names) {
  for (SceneObject* o : objects_with(rt, "Button")) {
    auto* b = o->get_component<Button>();
    if (binds(b->on_press, op) || binds(b->on_click, op)) return o;
  }
  for (SceneObject* o : objects_with(rt, "Button"))
    for (std::string_view n : names)
      if (o->name() == n) return o;
  return nullptr;
}

bool dying(const SceneObject& enemy) {
  if (Component* ai = component_named(enemy, "Enemy_AI"))
    return field_value(*ai, "ref_enemyStatus") == "death";
  auto* anim = enemy.get_component<Animation>();
  return anim && anim->is_playing("death");
}

float number_field(const Component* c, std::string_view field, float fallback) {
  if (!c) return fallback;
  nlohmann::json v = field_value(*c, field);
  return v.is_number() ? v.get<float>() : fallback;
}

}  // namespace

void Autoplayer::refresh_view() {
  auto* scenes = rt_.service<SceneManager>();
  int loads = scenes ? int(scenes->load_count()) : 0;
  if (loads == view_.loads && view_.hud) return;
  view_ = {};
  view_.loads = loads;
  std::vector<SceneObject*> huds = objects_with(rt_, "UIController");
  if (!huds.empty()) {
    view_.hud = ObjectRef(huds.front());
    Component* hud = component_named(*huds.front(), "UIController");
    if (SceneObject* bar = referenced_object(rt_, field_value(*hud, "ref_HealthBar")))
      view_.health_bar = ObjectRef(bar);
  }
  if (!view_.health_bar)
    for (SceneObject* o : objects_with(rt_, "Image"))
      if (o->name() == "HealthBar") view_.health_bar = ObjectRef(o);
  if (SceneObject* o = button_for(rt_, "firePressed", {"Fire", "FireButton"})) view_.fire = ObjectRef(o);
  if (SceneObject* o = button_for(rt_, "consume_Health", {"Madikit", "Medikit", "MedKit"}))
    view_.medkit = ObjectRef(o);
  std::vector<SceneObject*> looks = objects_with(rt_, "Smooth_Camera_Movement");
  if (!looks.empty()) view_.look_camera = ObjectRef(looks.front());
  std::vector<SceneObject*> controls = objects_with(rt_, "DesktopControls");
  if (!controls.empty()) view_.controls = ObjectRef(controls.front());
}

std::optional<float> Autoplayer::health() {
  refresh_view();
  if (!view_.health_bar) return std::nullopt;
  auto* image = view_.health_bar->get_component<Image>();
  if (!image) return std::nullopt;
  return image->fill_amount();
}

SceneObject* Autoplayer::choose_target() const {
  Camera* camera = Camera::main(rt_);
  if (!camera) return nullptr;
  Vec3 eye = camera->object().transform().position();
  SceneObject* best = nullptr;
  float best_distance = 0;
  for (SceneObject* enemy : rt_.find_all_with_tag("Enemy")) {
    // Soldiers and patrol enemies take no damage and do not count for the level: shooting them is
    // time lost.
    if (enemy->destroyed() || component_named(*enemy, "Enemy_Behaviour") || component_named(*enemy, "AI") ||
        dying(*enemy))
      continue;
    float d = (enemy->transform().position() - eye).length();
    if (!best || d < best_distance) best = enemy, best_distance = d;
  }
  return best;
}

Vec3 Autoplayer::aim_point(const SceneObject& enemy) const {
  Vec3 sum{};
  int count = 0;
  std::vector<const SceneObject*> stack{&enemy};
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    if (Component* zone = component_named(*o, "Enemy_Body")) {
      nlohmann::json part = field_value(*zone, "Selected_Body_Part");
      if (part == "Chest" || part == "FullBody") sum += o->transform().position(), ++count;
    }
    for (const SceneObject* child : o->children()) stack.push_back(child);
  }
  return count ? sum * (1.0f / float(count)) : enemy.transform().position();
}

float Autoplayer::degrees_per_pixel() const {
  Component* look =
      view_.look_camera ? component_named(*view_.look_camera, "Smooth_Camera_Movement") : nullptr;
  return number_field(look, "TouchSensMult", 0.05f) * number_field(look, "sensitivityX", 3.0f);
}

Vec2 Autoplayer::look_start() const {
  const ScreenSize* screen = rt_.service<ScreenSize>();
  const float w = screen ? float(screen->width) : 1280, h = screen ? float(screen->height) : 720;
  std::vector<ScreenRect> sticks;
  for (SceneObject* o : objects_with(rt_, "Joystick"))
    if (o->active_in_hierarchy())
      if (auto* r = o->get_component<UiRect>()) sticks.push_back(r->screen_rect());
  // A spot in the middle of the aim area that no button or joystick would take.
  for (float fy : {0.6f, 0.5f, 0.7f, 0.4f, 0.8f})
    for (float fx : {0.45f, 0.35f, 0.55f, 0.25f, 0.65f}) {
      Vec2 p{w * fx, h * fy};
      bool free = !button_at(rt_, p);
      for (const ScreenRect& r : sticks) free = free && !r.contains(p);
      if (free) return p;
    }
  return {w * 0.45f, h * 0.6f};
}

bool Autoplayer::tap_tutorial() {
  for (const char* name : kTutorialButtons) {
    SceneObject* o = rt_.find(name);
    if (!o || !o->get_component<Button>()) continue;
    if (pad_)
      pad_->press_widget(o->path(), std::string("autoplay: press ") + name);
    else
      input_.tap({name, {}}, std::string("autoplay: tap ") + name);
    // The buttons act 0.1 s after the click; give the page time to change.
    wait_until_frame_ = rt_.time().frame_count + 20;
    return true;
  }
  return false;
}

void Autoplayer::grip() {
  aim_at_ = look_start();
  aim_trail_ = aim_at_;
  aim_finger_ = input_.press({"", aim_at_}, "autoplay: aim");
}

void Autoplayer::let_go() {
  if (pad_)
    for (PadAxis a : {PadAxis::RightX, PadAxis::RightY, PadAxis::RightTrigger}) pad_->push(a, 0);
  if (fire_finger_ >= 0) input_.release(fire_finger_);
  if (aim_finger_ >= 0) input_.release(aim_finger_);
  fire_finger_ = aim_finger_ = -1;
}

std::optional<Autoplayer::AimError> Autoplayer::aim_error(const SceneObject& enemy) const {
  Camera* camera = Camera::main(rt_);
  if (!camera) return std::nullopt;
  const Transform& view = camera->object().transform();
  Vec3 to = aim_point(enemy) - view.position();
  Vec3 ahead = view.forward();
  AimError e{wrap180(yaw_of(to) - yaw_of(ahead)), pitch_of(to) - pitch_of(ahead), 0};
  // The aim camera's yaw stops at ±360 degrees: go the long way round rather than into the stop.
  Component* look =
      view_.look_camera ? component_named(*view_.look_camera, "Smooth_Camera_Movement") : nullptr;
  float yaw_now = number_field(look, "rotationX", 0);
  if (std::abs(yaw_now + e.yaw) > 350) e.yaw -= std::copysign(360.0f, e.yaw);
  // Close enough to shoot: within half a metre of the aim point, or 1.5 degrees.
  e.window = std::max(1.5f, std::atan2(0.5f, std::max(to.length(), 0.1f)) * 180 / kPi);
  return e;
}

bool Autoplayer::aim_at(const SceneObject& enemy) {
  const std::optional<AimError> e = aim_error(enemy);
  if (!e) return false;
  // The aim area turns the view by the finger's movement, trailing it by half the remaining
  // distance each frame; what is still owed from earlier moves counts as done.
  const float dpp = degrees_per_pixel();
  Vec2 owed = aim_at_ - aim_trail_;
  Vec2 want{e->yaw / dpp - owed.x, -e->pitch / dpp - owed.y};
  Vec2 step = want * 0.5f;
  const float limit = 60;
  step.x = std::clamp(step.x, -limit, limit);
  step.y = std::clamp(step.y, -limit, limit);
  aim_at_ += step;
  input_.move(aim_finger_, aim_at_);
  aim_trail_ += (aim_at_ - aim_trail_) * 0.5f;
  return std::sqrt(e->yaw * e->yaw + e->pitch * e->pitch) < e->window;
}

// The right stick turns the view by pad_look_speed pixels of drag a second when pushed all the
// way; it is pushed to cover part of what is left each frame, so the view settles on the enemy.
bool Autoplayer::aim_with_stick(const SceneObject& enemy) {
  const std::optional<AimError> e = aim_error(enemy);
  if (!e) return false;
  Component* controls = view_.controls ? component_named(*view_.controls, "DesktopControls") : nullptr;
  const float dt = rt_.time().delta_time > 0 ? rt_.time().delta_time : 1.0f / 60;
  const float full = number_field(controls, "pad_look_speed", 900) * dt;
  const float dpp = degrees_per_pixel();
  const Vec2 want{e->yaw / dpp, -e->pitch / dpp};
  pad_->push(PadAxis::RightX, std::clamp(want.x * 0.4f / full, -1.0f, 1.0f));
  pad_->push(PadAxis::RightY, std::clamp(want.y * 0.4f / full, -1.0f, 1.0f));
  return std::sqrt(e->yaw * e->yaw + e->pitch * e->pitch) < e->window;
}

void Autoplayer::heal_and_retarget() {
  if (auto hp = health(); hp && wants_medkit(*hp) && rt_.time().time >= medkit_after_ && view_.medkit &&
                          view_.medkit->active_in_hierarchy()) {
    if (pad_)
      pad_->press(PadButton::RightShoulder);
    else
      input_.tap({view_.medkit->path(), {}}, "autoplay: medical kit");
    medkit_after_ = rt_.time().time + 1.0;
  }
  // Looking for the nearest enemy walks the scene; a few times a second is as often as a person would.
  const uint64_t frame = rt_.time().frame_count;
  if (!target_ || target_->destroyed() || dying(*target_) || frame >= retarget_at_frame_) {
    SceneObject* nearest = choose_target();
    target_ = nearest ? ObjectRef(nearest) : ObjectRef();
    retarget_at_frame_ = frame + 10;
  }
}

void Autoplayer::play_with_pad() {
  heal_and_retarget();
  SceneObject* enemy = target_.get();
  const bool on_target = enemy && aim_with_stick(*enemy);
  if (!enemy) {
    pad_->push(PadAxis::RightX, 0);
    pad_->push(PadAxis::RightY, 0);
  }
  pad_->push(PadAxis::RightTrigger, on_target ? 1.0f : 0.0f);
}

void Autoplayer::play() {
  const ScreenSize* screen = rt_.service<ScreenSize>();
  const float w = screen ? float(screen->width) : 1280, h = screen ? float(screen->height) : 720;
  heal_and_retarget();
  SceneObject* enemy = target_.get();
  if (aim_finger_ < 0) {
    if (enemy) grip();
    return;
  }
  // Near the edge of the aim area the finger lets go and starts again from the middle.
  if (aim_at_.x < w * 0.08f || aim_at_.x > w * 0.82f || aim_at_.y < h * 0.08f || aim_at_.y > h * 0.92f) {
    let_go();
    wait_until_frame_ = rt_.time().frame_count + 2;
    return;
  }
  bool on_target = enemy && aim_at(*enemy);
  if (on_target && fire_finger_ < 0 && view_.fire && view_.fire->active_in_hierarchy())
    fire_finger_ = input_.press({view_.fire->path(), {}}, "autoplay: fire");
  if (!on_target && fire_finger_ >= 0) {
    input_.release(fire_finger_);
    fire_finger_ = -1;
  }
}

void Autoplayer::before_frame() {
  if (rt_.time().frame_count < wait_until_frame_ || (pad_ && pad_->busy())) return;
  refresh_view();
  // Play starts once the aim camera is switched on (after "Skip"); until then only the tutorial's
  // buttons are looked for.
  Component* look =
      view_.look_camera ? component_named(*view_.look_camera, "Smooth_Camera_Movement") : nullptr;
  if (look && (!look->enabled() || !view_.look_camera->active_in_hierarchy())) {
    let_go();
    tap_tutorial();
    return;
  }
  if (!look && tap_tutorial()) return;
  if (pad_)
    play_with_pad();
  else
    play();
}

}  // namespace reef::app
