// Hit zones pass their share of a weapon's damage to the Enemy_AI on the enemy's root; a simple
// target's own health ignores hits while it dies.
#include <gtest/gtest.h>

#include "enemies/DamageEnemy.hpp"
#include "tests/level/level_fixture.hpp"

namespace reef::game {
namespace {

using namespace testing;

// The arena is loaded for each test, and hits are delivered to a named zone below the enemy. The
// zone's Enemy_Body turns the weapon's damage into its share, and the result is read from the
// Enemy_AI on the root.
struct ZoneTest : ::testing::Test {
  reef::testing::TestGame game{kLevelFixtures};
  void SetUp() override {
    ASSERT_TRUE(game.load(fixture_text("arena")));
    game.frames(1);
  }
  Enemy_AI& enemy() { return *game.get<Enemy_AI>("Enemy"); }
  // The zone is a path below the enemy, such as "Body/Full". It must name a child that has an
  // Enemy_Body, since the lookup is not checked.
  void hit(const char* zone, int damage) {
    game.find("Enemy")->find_child(zone)->get_component<Enemy_Body>()->Damage_Enemey(damage);
  }
};

TEST_F(ZoneTest, EachZonePassesItsShareOfTheWeaponsDamage) {
  struct Case {
    const char* zone;
    int damage;
    float health_after;
  };
  // None, Head and Legs pass nothing on. Chest takes 50 whether the weapon deals 30 or 5, and
  // Body/Full passes the damage unchanged, so 30 leaves 70.
  for (const Case& c :
       {Case{"None", 30, 100}, Case{"Head", 30, 100}, Case{"Legs", 30, 100}, Case{"Chest", 30, 50},
        Case{"Chest", 5, 50}, Case{"Body/Full", 30, 70}, Case{"Body/Full", 0, 100}}) {
    SCOPED_TRACE(::testing::Message() << c.zone << " " << c.damage);
    // Loads the scene again so that each case starts from 100 health and a calm enemy.
    SetUp();
    enemy().anger_Threshold = 101;  // any hit that reaches the enemy angers it
    hit(c.zone, c.damage);
    EXPECT_EQ(enemy().health, c.health_after);
    const bool reached = std::string(c.zone) == "Chest" || std::string(c.zone) == "Body/Full";
    EXPECT_EQ(enemy().is_Alert, reached) << "a hit of 0 still runs the anger test";
  }
}

TEST_F(ZoneTest, TwoChestHitsKillWhateverTheWeaponAndTheDeathIsCountedOnce) {
  hit("Chest", 1);
  EXPECT_NE(enemy().ref_enemyStatus, Enemy_AI::enemyStatus::death);
  hit("Chest", 1);
  // This hit lands on an enemy already at 0 (100, 50, 0), and the count below must stay at 1.
  hit("Chest", 1000);
  EXPECT_EQ(enemy().ref_enemyStatus, Enemy_AI::enemyStatus::death);
  EXPECT_EQ(game.get<Scene_Controller>("Controller")->enemies_killed(), 1);
}

TEST(SimpleTarget, DiesAtZeroIgnoresHitsWhileDyingAndIsRemovedASecondLater) {
  reef::testing::TestGame game{kLevelFixtures};
  ASSERT_TRUE(game.load(R"({"objects": [{"name": "Target", "components": [
    {"type": "Animation", "clips": ["anim/death.clip.json"], "clip": ""}, {"type": "DamageEnemy"}],
    "children": [{"name": "Model"}]}]})"));
  game.frames(1);
  auto& target = *game.get<DamageEnemy>("Target");
  target.ApplyDamage(60);
  EXPECT_FALSE(target.isDie);
  target.ApplyDamage(40);
  EXPECT_TRUE(target.isDie);
  EXPECT_TRUE(target.ref_anim->is_playing("death"));
  game.seconds(0.5);
  target.ApplyDamage(40);
  EXPECT_EQ(target.health, 0) << "hits while dying are ignored";
  // Now 0.95 s after the deadly hit, with the target still there; 0.1 s later it is gone. Had the
  // hit at 0.5 s restarted the countdown, it would have stayed until 1.5 s.
  game.seconds(0.45);
  EXPECT_TRUE(game.find("Target"));
  game.seconds(0.1);
  EXPECT_FALSE(game.find("Target"));
  EXPECT_EQ(Level_Record::of(game.rt()).enemies_killed, 0) << "not a level enemy";
}

}  // namespace
}  // namespace reef::game
