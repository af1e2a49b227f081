// Scene data: what a good file builds, and the clear message each kind of fault gives, with
// nothing of a faulty file left in the game.
#include <gtest/gtest.h>

#include "platform/runtime/registry.hpp"
#include "platform/scene/scene_manager.hpp"

using namespace reef;

namespace {

// Loads scene text and scenes by name through a SceneManager and checks the objects that result or
// the fault that is logged. Bar and Panel declare fields of different kinds, and the names
// declared for them are the keys used in the JSON. The SceneTest fixture owns the Runtime and the
// manager, and its load helper builds a scene at once from a list of objects. Loads asked for by
// name through load_scene, load_scene_async or reload_scene need frames to finish, so those tests
// call rt.frame() before they look at the result.
class Bar : public Component {
 public:
  float fill = 1;
  Color tint;
  void on_create() override { ++created; }
  // Counts the on_create calls; the build test expects exactly 1, so a component created twice by
  // the loader would show.
  int created = 0;
};
REEF_COMPONENT(Bar) {
  t.field("fill", &Bar::fill);
  t.field("tint", &Bar::tint);
}

enum class Mood { Calm, Angry };
// The names stand in the order of the enumerators, so "Angry" at index 1 matches Mood::Angry. The
// array is static because the returned span only points at it.
[[maybe_unused]] std::span<const std::string_view> reef_enum_names(Mood) {
  static constexpr std::string_view names[] = {"Calm", "Angry"};
  return names;
}

struct Wave {
  int count = 0;
  std::string name;
  // Gives a plain struct its JSON keys, so that Panel's waves can be read as a list of records.
  static void declare(RecordBuilder<Wave>& r) {
    r.field("count", &Wave::count);
    r.field("name", &Wave::name);
  }
};

class Panel : public Component {
 public:
  Ref<Bar> health;
  ObjectRef door;
  std::vector<Wave> waves;
  Mood mood = Mood::Calm;
  TemplateRef enemy;
  AssetPath sound;
};
REEF_COMPONENT(Panel) {
  t.field("health", &Panel::health);
  t.field("door", &Panel::door);
  t.field("waves", &Panel::waves);
  t.field("mood", &Panel::mood);
  t.field("enemy", &Panel::enemy);
  t.field("sound", &Panel::sound);
}

const std::string kFixtures = REEF_SOURCE_DIR "/tests/platform/scene/fixtures";

struct SceneTest : ::testing::Test {
  Runtime rt;
  std::shared_ptr<SceneManager> scenes;
  // The manager is registered twice: as a service, and as a system of the Runtime whose frames the
  // by-name tests run. The manifest must load before a scene can be asked for by name.
  void SetUp() override {
    rt.log().set_capture(true);
    rt.log().set_stderr(false);
    scenes = std::make_shared<SceneManager>(rt, kFixtures);
    rt.set_service<SceneManager>(scenes);
    rt.add_system(scenes);
    ASSERT_TRUE(scenes->load_manifest());
  }
  // Takes just the array of objects and wraps it into a document. "t.json" is no file on disk,
  // only the name that the fault messages begin with.
  bool load(const std::string& objects) {
    return scenes->load_text_now("{\"objects\": " + objects + "}", "t.json");
  }
};

TEST_F(SceneTest, BuildsObjectsFieldsReferencesRecordsAndEnums) {
  ASSERT_TRUE(load(R"([
    // comments are allowed
    { "name": "Canvas", "children": [
      { "name": "HUD", "children": [
        { "name": "HealthBar", "components": [ { "type": "Bar", "fill": 0.5, "tint": [1, 0, 0] } ] } ] } ] },
    { "name": "Door", "active": false, "tag": "Exit", "position": [1, 2, 3], "rotation": [0, 90, 0] },
    { "name": "Game", "components": [ { "type": "Panel", "health": "@Canvas/HUD/HealthBar", "door": "@Door",
        "waves": [ { "count": 3, "name": "first" } ], "mood": "Angry",
        "enemy": "templates/enemy.json", "sound": "audio/click.wav" } ] }
  ])"))
      << rt.log().captured().front().text;
  auto* panel = rt.find("Game")->get_component<Panel>();
  // ASSERT rather than EXPECT, because the lines below dereference the handle and must not run if
  // it is empty.
  ASSERT_TRUE(panel->health);
  EXPECT_FLOAT_EQ(panel->health->fill, 0.5f);
  // The scene gives three numbers for tint; the fourth component, left out, reads as 1.
  EXPECT_EQ(panel->health->tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(panel->health->created, 1);
  ASSERT_TRUE(panel->door);
  EXPECT_FALSE(panel->door->active_self());
  EXPECT_EQ(panel->door->tag(), "Exit");
  // Compared with a tolerance, as an angle set and read back need not be exactly 90.
  EXPECT_NEAR(panel->door->transform().euler_angles().y, 90, 1e-3);
  // Saved back as scene data writes it (the inspector shows this).
  const FieldInfo* fill = TypeRegistry::global().find("Bar")->field("fill");
  EXPECT_EQ(fill->save(*panel->health).dump(), "0.5");
  const FieldInfo* door = TypeRegistry::global().find("Panel")->field("door");
  EXPECT_EQ(door->save(*panel).dump(), "\"@Door\"");
  ASSERT_EQ(panel->waves.size(), 1u);
  EXPECT_EQ(panel->waves[0].count, 3);
  EXPECT_EQ(panel->mood, Mood::Angry);

  // The template's object is named by its file, but its position comes from the argument.
  SceneObject* copy = instantiate(rt, panel->enemy, {5, 0, 0}, Quat::identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Enemy");
  EXPECT_EQ(copy->transform().position(), (Vec3{5, 0, 0}));
  // The template's own reference resolves inside the copy.
  auto* inner = copy->get_component<Panel>();
  ASSERT_TRUE(inner->health);
  EXPECT_EQ(&inner->health->object(), copy->find_child("Body"));
}

TEST_F(SceneTest, EachFaultNamesFileObjectFieldAndExpectation) {
  struct Case {
    const char* objects;
    const char* message;
  } cases[] = {
      {R"([{"name": "A", "components": [{"type": "Nope"}]}])", "t.json: A: unknown component type \"Nope\""},
      {R"([{"name": "A", "components": [{"type": "Bar", "fil": 1}]}])",
       "t.json: A: Bar has no field \"fil\""},
      {R"([{"name": "A", "components": [{"type": "Bar", "fill": "full"}]}])",
       "t.json: A: Bar.fill: expected a number, got \"full\""},
      {R"([{"name": "A", "components": [{"type": "Panel", "health": "@B"}]}])",
       "t.json: A: Panel.health: nothing at \"@B\""},
      {R"([{"name": "B"}, {"name": "A", "components": [{"type": "Panel", "health": "@B"}]}])",
       "t.json: A: Panel.health: \"@B\" has no Bar"},
      {R"([{"name": "A", "components": [{"type": "Panel", "sound": "audio/none.wav"}]}])",
       "t.json: A: Panel.sound: missing asset \"audio/none.wav\""},
      {R"([{"name": "A", "components": [{"type": "Panel", "sound": "../secret"}]}])",
       "t.json: A: Panel.sound: missing asset \"../secret\""},
      {R"([{"name": "A", "components": [{"type": "Panel", "mood": "Happy"}]}])",
       "Panel.mood: expected one of \"Calm\" \"Angry\""},
      {R"([{"name": "A", "components": [{"type": "Panel", "waves": [{"count": 1.5}]}]}])",
       "Panel.waves: expected a whole number, got 1.5"},
      {R"([{"name": "A", "position": [1, 2]}])", "t.json: A: position: expected [x, y, z]"},
      {R"([{"name": "A", "colour": 1}])", "t.json: A: unknown object key \"colour\""},
      {R"([{"template": "templates/missing.json"}])", "missing template \"templates/missing.json\""},
      {R"([{"template": "templates/loop.json"}])", "template \"templates/loop.json\" includes itself"},
  };
  // The log is cleared for each case, so a message left from an earlier case cannot satisfy the
  // check.
  for (auto& c : cases) {
    rt.log().clear_captured();
    EXPECT_FALSE(load(c.objects)) << c.objects;
    EXPECT_TRUE(rt.log().contains(c.message))
        << "wanted: " << c.message
        << "\nfirst line: " << (rt.log().captured().empty() ? "" : rt.log().captured()[0].text);
    // Covers the valid part of a faulty file too: in the case where "@B" has no Bar, object B is
    // sound by itself and must still be gone.
    EXPECT_EQ(rt.object_count(), 0u) << c.objects;
  }
}

TEST_F(SceneTest, MalformedJsonNamesLineAndColumnAndKeepsTheCurrentScene) {
  ASSERT_TRUE(load(R"([{"name": "Old"}])"));
  EXPECT_FALSE(scenes->load_text_now("{\"objects\": [\n  {\"name\": }\n]}", "bad.json"));
  EXPECT_TRUE(rt.log().contains("bad.json:2:"));
  EXPECT_NE(rt.find("Old"), nullptr);
}

TEST_F(SceneTest, LoadsByNameReplacesTheSceneAndKeepsPersistentObjects) {
  ASSERT_TRUE(scenes->load_now("First"));
  EXPECT_EQ(scenes->current_name(), "First");
  EXPECT_EQ(scenes->current_build_index(), 0);
  auto& keeper = rt.create_object("Keeper");
  rt.dont_destroy_on_load(keeper);
  // Taken before the load, while "Thing" still exists, to see what the handle reads once its
  // object is gone.
  Ref<Bar> old_bar(rt.find("Thing")->get_component<Bar>());
  // Only asks for the load: after one frame it is still pending, and after the second it is done.
  auto load = scenes->load_scene_async("Second");
  rt.frame();
  EXPECT_FALSE(load->done);
  rt.frame();
  EXPECT_TRUE(load->done);
  EXPECT_FALSE(load->failed);
  EXPECT_EQ(scenes->current_name(), "Second");
  EXPECT_FALSE(old_bar);  // a handle into the unloaded scene reads absent
  EXPECT_NE(rt.find("Keeper"), nullptr);
  EXPECT_NE(rt.find("Other"), nullptr);
  // Unlike the asynchronous load, this is given a single frame.
  scenes->reload_scene();
  rt.frame();
  EXPECT_EQ(scenes->current_name(), "Second");
  // An unknown name is logged when the load is tried, and the current scene stays as it was.
  scenes->load_scene("Nowhere");
  rt.frame();
  EXPECT_TRUE(rt.log().contains("no scene named \"Nowhere\""));
  EXPECT_EQ(scenes->current_name(), "Second");
}

}  // namespace
