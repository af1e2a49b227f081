#pragma once
// The HUD test level (fixtures/hud_level.json) loaded into a headless game, with short ways to
// the head-up display, its widgets and the player's parts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/Game_Controller.hpp"
#include "hud/UIController.hpp"
#include "platform/runtime/scene_object.hpp"
#include "platform/ui/widgets/ui_rect.hpp"
#include "player/FPSPlayer.hpp"
#include "player/PlayerWeapons.hpp"
#include "player/WeaponBehavior.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::game::testing {

inline std::string read_fixture(const std::string& name) {
  std::ifstream in(std::string(REEF_SOURCE_DIR) + "/tests/hud/fixtures/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct HudLevel : ::testing::Test {
  reef::testing::TestGame game;

  // Loads the level; `starts` earlier gameplay starts are taken as already made.
  void load(int starts = 2) {
    if (starts > 0) game.prefs().set_int("Game_Count", starts + 1);
    ASSERT_TRUE(game.load(read_fixture("hud_level.json"), "hud_level.json"));
    game.frames(1);
  }
  // Loads, lets the references arrive and presses "Skip".
  void play() {
    load();
    seconds(0.6);
    click("Skip");
  }
  // Game time, but no further than a panel that stops it.
  void seconds(double s) {
    const double end = game.rt().time().time + s;
    while (game.rt().time().time + 1e-6 < end && game.rt().time().time_scale > 0) game.frames(1);
  }
  Game_Controller& hub() { return Game_Controller::Instance(game.rt()); }
  UIController& hud() { return part<UIController>("HUD Canvas"); }
  SceneObject& object(const std::string& path) {
    SceneObject* o = find_any(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // A component of an object at a path, shown or hidden.
  template <class T>
  T& part(const std::string& path) {
    T* c = object(path).get_component<T>();
    if (!c) throw std::runtime_error("no component at " + path);
    return *c;
  }
  bool shown(const std::string& path) { return object(path).active_in_hierarchy(); }
  Image& bar() { return part<Image>("HUD Canvas/HUD/HealthFrame/HealthBar"); }
  FPSPlayer& player() { return part<FPSPlayer>("Player"); }
  PlayerWeapons& weapons() { return part<PlayerWeapons>("Player/FPS_Player_Pivot/FPS Camera/Weapons"); }
  std::string text(const std::string& path) { return object(path).get_component<Text>()->text; }
  // A button of the head-up display, with the frames its 0.1 s wait needs.
  void click(const std::string& name) {
    hud().ButtonClicked(name);
    game.frames(8);
  }
  int host_calls() { return game.host().count("chaping"); }

 private:
  // Finds inactive objects too, by path from a root.
  SceneObject* find_any(const std::string& path) {
    for (SceneObject* r : game.rt().roots()) {
      if (r->destroyed()) continue;
      if (SceneObject* o = descend(*r, path)) return o;
    }
    return nullptr;
  }
  static SceneObject* descend(SceneObject& o, const std::string& path) {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    if (o.name() != head) return nullptr;
    if (slash == std::string::npos) return &o;
    for (SceneObject* c : o.children())
      if (SceneObject* f = descend(*c, path.substr(slash + 1))) return f;
    return nullptr;
  }
};

}  // namespace reef::game::testing
