#pragma once
// The level-play fixture folder (scenes "waves" and "arena", three enemy templates) and helpers
// to look at the enemies of a running level and at what validation finds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game_Controller.hpp"
#include "enemies/Enemy_AI.hpp"
#include "enemies/Enemy_Body.hpp"
#include "level/Level_Record.hpp"
#include "level/Scene_Controller.hpp"
#include "platform/scene/scene_builder.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::game::testing {

inline const char* kLevelFixtures = REEF_SOURCE_DIR "/tests/level/fixtures";

inline std::string fixture_text(const std::string& scene) {
  std::string text, fault;
  read_text_file(std::string(kLevelFixtures) + "/scenes/" + scene + ".json", text, fault);
  return text;
}

// Replaces the first `from` in `text` with `to`.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  if (auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

inline std::vector<Enemy_AI*> living_enemies(Runtime& rt) {
  std::vector<Enemy_AI*> out;
  for (SceneObject* o : rt.find_all_with_tag("Enemy"))
    if (auto* ai = o->get_component<Enemy_AI>(); ai && ai->ref_enemyStatus != Enemy_AI::enemyStatus::death)
      out.push_back(ai);
  return out;
}

// Kills an enemy the way the player's weapon does: two chest hits.
inline void kill(Enemy_AI& ai) {
  auto* chest = ai.object().find_child("Chest")->get_component<Enemy_Body>();
  chest->Damage_Enemey(1);
  chest->Damage_Enemey(1);
}

// The faults validation finds in a scene given as text.
inline std::vector<std::string> validation_faults(reef::testing::TestGame& game, const std::string& text) {
  nlohmann::json doc;
  std::string fault;
  EXPECT_TRUE(parse_scene_text(text, "test.json", doc, fault)) << fault;
  BuildResult r = build_objects(game.rt(), doc["objects"],
                                BuildOptions{kLevelFixtures, "test.json", &game.scenes().templates(), true});
  game.rt().discard_staged(r.roots);
  return r.faults;
}

inline bool any_contains(const std::vector<std::string>& lines, const std::string& text) {
  for (auto& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace reef::game::testing
