// Scene data that is broken or hostile in size or shape: too deep, too many copies, paths that
// lead out of the assets folder, numbers beyond their field's type, and ambiguous references.
// Each gives a fault (or, for an ambiguity, a warning) and never a crash, a hang or a silent load.
#include "platform/scene/scene_limits.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/runtime/registry.hpp"
#include "platform/scene/scene_manager.hpp"

using namespace reef;

namespace {

class Counter : public Component {
 public:
  int count = 0;
  ObjectRef other;
};
REEF_COMPONENT(Counter) {
  t.field("count", &Counter::count);
  t.field("other", &Counter::other);
}

const std::string kFixtures = REEF_SOURCE_DIR "/tests/platform/scene/fixtures";

struct LimitsTest : ::testing::Test {
  Runtime rt;
  std::shared_ptr<SceneManager> scenes;
  void SetUp() override { use_assets(kFixtures); }
  void use_assets(const std::filesystem::path& root) {
    rt.log().set_capture(true);
    rt.log().set_stderr(false);
    scenes = std::make_shared<SceneManager>(rt, root);
    rt.set_service<SceneManager>(scenes);
  }
  bool load(const std::string& objects) {
    rt.log().clear_captured();
    return scenes->load_text_now("{\"objects\": " + objects + "}", "t.json");
  }
  size_t lines_containing(std::string_view text) {
    size_t n = 0;
    for (auto& l : rt.log().captured()) n += l.text.find(text) != std::string::npos;
    return n;
  }
  size_t longest_line() {
    size_t n = 0;
    for (auto& l : rt.log().captured()) n = std::max(n, l.text.size());
    return n;
  }
};

std::string nested_arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string nested_children(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += R"({"name": "N", "children": [)";
  s += "{}";
  for (int i = 0; i < depth; ++i) s += "]}";
  return "[" + s + "]";
}

TEST_F(LimitsTest, DeepDataIsRefusedWithTheFileAndTheLimit) {
  struct Case {
    std::string objects;
    std::string message;
  } cases[] = {
      // Deep enough to overflow the stack of any recursive walk, sanitizers or not.
      {R"([{"name": "A", "components": [{"type": "Counter", "count": )" + nested_arrays(60'000) + "}]}]",
       "t.json: values nest deeper than 256 levels"},
      {nested_children(SceneLimits::kObjectDepth + 5), "objects nest deeper than 100 levels"},
  };
  for (auto& c : cases) {
    EXPECT_FALSE(load(c.objects));
    EXPECT_EQ(lines_containing(c.message), 1u) << c.message;
    EXPECT_EQ(rt.object_count(), 0u);
  }
  // A malformed file shows a bounded piece of what it read.
  EXPECT_FALSE(
      scenes->load_text_now("{\"objects\": [\"" + std::string(100'000, 'x') + "\u0001\"]}", "t.json"));
  EXPECT_TRUE(rt.log().contains("t.json:1:"));
  EXPECT_LT(longest_line(), 300u);
  // Just inside both limits still loads.
  EXPECT_TRUE(load(nested_children(SceneLimits::kObjectDepth - 1)));
}

TEST_F(LimitsTest, FaultMessagesShowBoundedValues) {
  std::string wide = "[1";
  for (int i = 0; i < 100'000; ++i) wide += ",1";
  wide += "]";
  std::string deep = nested_arrays(120);
  std::string long_text = "\"" + std::string(50'000, 'x') + "\"";
  for (const std::string& value : {wide, deep, long_text}) {
    EXPECT_FALSE(load(R"([{"name": "A", "components": [{"type": "Counter", "count": )" + value + "}]}]"));
    EXPECT_TRUE(rt.log().contains("Counter.count: expected a whole number, got "));
    EXPECT_LT(longest_line(), 200u);
  }
  EXPECT_EQ(brief_json(nlohmann::json::parse(deep)), "[[[[...]]]]");
}

TEST_F(LimitsTest, TemplateCyclesStopAtTheFirstRepeatAndCopiesHaveABudget) {
  // Includes itself three times: three identical faults, counted on one line.
  EXPECT_FALSE(load(R"([{"template": "templates/fan/thrice.json"}])"));
  EXPECT_EQ(lines_containing("includes itself (templates/fan/thrice.json -> templates/fan/thrice.json)"), 1u);
  EXPECT_TRUE(rt.log().contains("(3 times)"));

  // No cycle, but 30 copies of 30 copies of...: stopped by the budget of objects.
  EXPECT_FALSE(load(R"([{"template": "templates/fan/level1.json"}])"));
  EXPECT_EQ(lines_containing("more than 200000 objects; the rest is not built"), 1u);
  EXPECT_EQ(rt.object_count(), 0u);

  // Many different faults: the list is capped and says how many it left out.
  std::string many = "[";
  for (int i = 0; i < 1000; ++i)
    many += std::string(i ? "," : "") + R"({"name": "A)" + std::to_string(i) + R"(", "x": 1})";
  EXPECT_FALSE(load(many + "]"));
  EXPECT_TRUE(rt.log().contains("... and 800 more fault(s) not shown"));
  EXPECT_LT(rt.log().captured().size(), 210u);
}

TEST_F(LimitsTest, WholeNumbersAreCheckedAgainstTheirFieldsType) {
  struct Case {
    const char* value;
    bool ok;
  } cases[] = {
      {"2147483647", true},   {"-2147483648", true},           {"2147483648", false},
      {"-2147483649", false}, {"18446744073709551615", false}, {"9223372036854775808", false},
  };
  for (auto& c : cases) {
    EXPECT_EQ(load(std::string(R"([{"name": "A", "components": [{"type": "Counter", "count": )") + c.value +
                   "}]}]"),
              c.ok)
        << c.value;
    if (c.ok) {
      EXPECT_EQ(std::to_string(rt.find("A")->get_component<Counter>()->count), c.value);
    } else {
      EXPECT_TRUE(rt.log().contains("within the int range")) << c.value;
    }
  }
}

TEST_F(LimitsTest, AReferenceToASharedPathIsReportedAsAmbiguous) {
  const std::string objects = R"([{"name": "Door"}, {"name": "Door"},
    {"name": "A", "components": [{"type": "Counter", "other": "@Door"}]}])";
  EXPECT_TRUE(load(objects));  // a running game still loads it...
  EXPECT_TRUE(rt.log().contains("t.json: A: Counter.other: \"@Door\" is ambiguous"));
  EXPECT_EQ(rt.find("A")->get_component<Counter>()->other.get(), rt.find("Door"));
  // ...and the check reports it as a fault.
  auto dir = std::filesystem::path(::testing::TempDir()) / ("ambiguous-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes" / "manifest.json") << R"({"scenes": ["Twice"]})";
  std::ofstream(dir / "scenes" / "Twice.json") << R"({"objects": )" << objects << "}";
  use_assets(dir);
  ASSERT_TRUE(scenes->load_manifest());
  auto faults = scenes->check_scene("Twice");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("is ambiguous"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST_F(LimitsTest, NoPathLeadsOutOfTheAssetsFolder) {
  use_assets(kFixtures + "/escape");
  EXPECT_FALSE(scenes->load_manifest());
  EXPECT_TRUE(rt.log().contains("scene name \"../../outside/Evil\" must be a path inside scenes/"));

  // A link inside the assets folder to a file outside it is refused as a path with ".." is.
  auto dir = std::filesystem::path(::testing::TempDir()) / ("links-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "assets" / "templates");
  std::ofstream(dir / "outside.json") << R"({"object": {"name": "Evil"}})";
  std::ofstream(dir / "assets" / "templates" / "inside.json") << R"({"object": {"name": "Fine"}})";
  std::filesystem::create_symlink(dir / "outside.json", dir / "assets" / "templates" / "evil.json");
  use_assets(dir / "assets");
  struct Case {
    const char* path;
    bool found;
  } cases[] = {{"templates/inside.json", true},
               {"templates/evil.json", false},
               {"../outside.json", false},
               {"/etc/passwd", false},
               {"templates/../templates/inside.json", false},
               {"", false}};
  for (auto& c : cases) EXPECT_EQ(resolve_asset(dir / "assets", c.path).has_value(), c.found) << c.path;
  EXPECT_FALSE(load(R"([{"template": "templates/evil.json"}])"));
  EXPECT_TRUE(rt.log().contains("missing template \"templates/evil.json\""));
  EXPECT_EQ(rt.object_count(), 0u);
  std::filesystem::remove_all(dir);
}

}  // namespace
