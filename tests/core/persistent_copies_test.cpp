// The settings accessor, the sound controller and the screen relay: the first copy of a run stays
// registered across scene loads and the copies later loads bring remove themselves.
#include <gtest/gtest.h>

#include "core/ActionHandler.hpp"
#include "core/Constants.hpp"
#include "core/Game_Controller.hpp"
#include "core/Sound_Controller.hpp"
#include "tests/core/core_scene.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::game {
namespace {

// Loads the same scene repeatedly and checks that the components registered first stay registered,
// while the newly loaded copies disappear. The helper counts live root objects by name, so a copy
// that failed to remove itself would show as 2. The tests look at the hub's references and at each
// class's own registered instance, which must agree. A copy normally takes its object with it,
// except when it shares the object with the first one.
int objects_named(Runtime& rt, std::string_view name) {
  int n = 0;
  for (SceneObject* r : rt.roots())
    if (r->name() == name && !r->destroyed()) ++n;
  return n;
}

TEST(PersistentCopies, TwoLoadsOfTheSceneKeepTheFirstCopiesRegistered) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(testing::core_scene()));
  game.frames(1);
  Game_Controller& hub = Game_Controller::Instance(game.rt());
  // Ref copies taken after the first load. They serve twice: they turn false if the first object
  // dies, and they are compared with what is registered after each later load.
  const Ref<Sound_Controller> sound = hub.ref_soundController;
  const Ref<Constants> settings = hub.ref_Constants;
  const Ref<ActionHandler> relay = ActionHandler::class_level(game.rt()).instance;
  ASSERT_TRUE(sound && settings && relay);

  for (int load = 0; load < 2; ++load) {
    ASSERT_TRUE(game.load(testing::core_scene()));
    game.frames(1);
    EXPECT_TRUE(sound && settings && relay) << "load " << load;
    EXPECT_EQ(hub.ref_soundController, sound);
    EXPECT_EQ(hub.ref_Constants, settings);
    EXPECT_EQ(Sound_Controller::class_level(game.rt())._instance, sound);
    EXPECT_EQ(Constants::class_level(game.rt())._instance, settings);
    EXPECT_EQ(ActionHandler::class_level(game.rt()).instance, relay);
    for (const char* name : {"Sound", "Settings", "Relay"})
      EXPECT_EQ(objects_named(game.rt(), name), 1) << name;
  }
  EXPECT_TRUE(sound->ref_AudioSourceBG);
  // The music source must have survived along with its controller, and both fields still name the
  // same one.
  EXPECT_EQ(sound->ref_AudioSourceBG, sound->ref_audio);
  EXPECT_EQ(game.errors(), 0);
}

TEST(PersistentCopies, ALaterCopysObjectTakesNoFurtherStep) {
  reef::testing::TestGame game;
  // The controller stands before the source in the list, and the source would start its music on
  // waking. The second load's controller therefore has to stop its whole object before that
  // happens; otherwise the count below would be 2.
  const char* scene = R"({"objects": [{"name": "Sound", "components": [
      {"type": "Sound_Controller"},
      {"type": "AudioSource", "clip": "audio/menu_music.wav", "loop": true, "play_on_awake": true}]}]})";
  ASSERT_TRUE(game.load(scene));
  ASSERT_TRUE(game.load(scene));
  game.frames(1);
  EXPECT_EQ(game.audio().play_count(testing::kMusic), 1) << "only the first copy's source starts its music";
}

TEST(PersistentCopies, ALaterCopyOnTheFirstOnesObjectRemovesOnlyItself) {
  reef::testing::TestGame game;
  // Both Constants share one object with the ActionHandler. Removing the object instead of the
  // extra component would take the first Constants and the relay with it.
  ASSERT_TRUE(game.load(R"({"objects": [{"name": "Managers", "components": [
      {"type": "Constants"}, {"type": "Constants"}, {"type": "ActionHandler"}]}]})"));
  game.frames(1);
  SceneObject* managers = game.find("Managers");
  ASSERT_NE(managers, nullptr);
  EXPECT_EQ(managers->get_components<Constants>().size(), 1u);
  EXPECT_TRUE(Game_Controller::Instance(game.rt()).ref_Constants);
  EXPECT_TRUE(ActionHandler::class_level(game.rt()).instance);
}

}  // namespace
}  // namespace reef::game
