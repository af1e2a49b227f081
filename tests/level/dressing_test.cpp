// Level dressing: the ground, fog and colour effect by level number, and the decorations' random
// looks, whistles and lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Game_Controller.hpp"
#include "platform/render/components/camera.hpp"
#include "platform/render/components/light.hpp"
#include "platform/render/components/line_renderer.hpp"
#include "platform/render/components/mesh_renderer.hpp"
#include "tests/core/core_scene.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;
using namespace reef::game;

namespace {

// The same paths in the same order as the default list in level_scene(), so an index in a
// DressCase names the same texture in both.
const char* const kTextures[] = {"textures/grass.png", "textures/sand.png", "textures/checker.png",
                                 "textures/white.png", "textures/button.png"};

// Builds the scene around a texture list given as JSON text, so a test can shorten the list and
// leave the rest alone. The ground, fog and effect values here are repeated in kAsBuilt and must
// change together with it.
std::string level_scene(const std::string& textures = R"(["textures/grass.png", "textures/sand.png",
    "textures/checker.png", "textures/white.png", "textures/button.png"])") {
  return R"({"objects": [
    {"name": "Environment", "components": [
      {"type": "SceneEnvironment", "fog": true, "fog_color": [0.5, 0.6, 0.7], "fog_density": 0.02}]},
    {"name": "Camera", "tag": "MainCamera", "components": [
      {"type": "Camera"}, {"type": "ColorGradingEffect", "enabled": false, "saturation": 0.6}]},
    {"name": "Ground", "components": [
      {"type": "MeshRenderer", "mesh": "plane", "texture": "textures/checker.png", "tiling": [2, 2],
       "color": [0.9, 0.8, 0.7]},
      {"type": "change_textures", "ref_terrianTexture": )" +
         textures + R"(, "ref_color_effect": "@Camera"}]}]})";
}

// Everything a level's dressing may alter, copied by value so that it outlives the game it was
// read from.
struct Look {
  std::string texture;
  Vec2 tiling;
  Color color;
  bool fog;
  Color fog_color;
  float fog_density;
  bool effect;
};

// Needs a scene with the Ground and Camera objects of level_scene(): get() gives null for a
// missing one, and the result is used unchecked.
Look look_of(reef::testing::TestGame& game) {
  auto* ground = game.get<MeshRenderer>("Ground");
  const RenderEnvironment& env = render_environment(game.rt());
  return {ground->texture.path,
          ground->tiling,
          ground->color,
          env.fog,
          env.fog_color,
          env.fog_density,
          game.get<ColorGradingEffect>("Camera")->enabled()};
}

// Uses a new game for each call, so nothing set by one level can reach the next case.
Look dressed_for(int level, const std::string& scene = level_scene()) {
  reef::testing::TestGame game;
  // Chosen before the load, so the level number is in place by the time the scene's components
  // first run.
  Game_Controller::Instance(game.rt()).selected_Level = level;
  EXPECT_TRUE(game.load(scene));
  game.frames(1);
  return look_of(game);
}

// The look written in level_scene(), with alpha 1 for the colours given there as three numbers.
// Cases without a texture, tint or dusk are compared with these values.
const Look kAsBuilt{
    "textures/checker.png", {2, 2}, {0.9f, 0.8f, 0.7f, 1}, true, {0.5f, 0.6f, 0.7f, 1}, 0.02f, false};

// One level's expected look. An empty texture or tint means that the scene's own value stays, and
// dusk stands for a changed fog colour and density together.
struct DressCase {
  int level;
  std::optional<int> texture;  // none: the scene's
  Vec2 tiling;
  std::optional<int> tint;
  bool fog;
  bool dusk;
  bool effect;
};

class Dressing : public ::testing::TestWithParam<DressCase> {};

TEST_P(Dressing, FollowsTheLevelsRow) {
  const DressCase& c = GetParam();
  const Look got = dressed_for(c.level);
  EXPECT_EQ(got.texture, c.texture ? kTextures[*c.texture] : kAsBuilt.texture);
  EXPECT_EQ(got.tiling, c.tiling);
  // A tint is one grey level out of 255 for all three channels: 184 gives about 0.722. The -1 is
  // only a filler, since without a tint the scene's colour is expected.
  const float g = c.tint ? static_cast<float>(*c.tint) / 255.0f : -1;
  const Color tinted{g, g, g, 1};
  const Color dusk{64 / 255.0f, 79 / 255.0f, 65 / 255.0f, 1};
  EXPECT_EQ(got.color, c.tint ? tinted : kAsBuilt.color);
  EXPECT_EQ(got.fog, c.fog);
  EXPECT_EQ(got.fog_color, c.dusk ? dusk : kAsBuilt.fog_color);
  EXPECT_EQ(got.fog_density, c.dusk ? 0.009f : kAsBuilt.fog_density);
  EXPECT_EQ(got.effect, c.effect);
}

// Levels 0 and 11 leave the scene untouched, while 1 and 8 change only the texture. Level 5 tints
// the ground and turns the fog off; level 10 changes everything but keeps the fog on, in its dusk
// form.
INSTANTIATE_TEST_SUITE_P(Levels, Dressing,
                         ::testing::Values(DressCase{0, {}, {2, 2}, {}, true, false, false},
                                           DressCase{11, {}, {2, 2}, {}, true, false, false},
                                           DressCase{1, 0, {2, 2}, {}, true, false, false},
                                           DressCase{3, 2, {30, 30}, {}, true, false, true},
                                           DressCase{5, 3, {10, 10}, 184, false, false, false},
                                           DressCase{8, 0, {2, 2}, {}, true, false, false},
                                           DressCase{10, 4, {10, 10}, 210, true, true, true}));

// Both levels run in one game, unlike in dressed_for(). Level 1 sets no tiling of its own, so a 30
// by 30 left over from level 2 would show here instead of the scene's 2 by 2.
TEST(DressingAcrossLevels, LevelTwoLeavesNoTilingBehindForLevelOne) {
  reef::testing::TestGame game;
  Game_Controller& hub = Game_Controller::Instance(game.rt());
  hub.selected_Level = 2;
  ASSERT_TRUE(game.load(level_scene()));
  game.frames(1);
  ASSERT_EQ(look_of(game).tiling, (Vec2{30, 30}));
  hub.selected_Level = 1;
  ASSERT_TRUE(game.load(level_scene()));
  game.frames(1);
  EXPECT_EQ(look_of(game).tiling, (Vec2{2, 2}));
  EXPECT_EQ(look_of(game).texture, kTextures[0]);
}

// Level 5 asks for index 3 of a list with two entries. The ground keeps its checker texture, yet
// the 10 by 10 tiling and the missing fog show that the rest of the row was still applied.
TEST(DressingAcrossLevels, AMissingTextureIsSkippedAndTheRestApplies) {
  reef::testing::TestGame game;
  Game_Controller::Instance(game.rt()).selected_Level = 5;
  ASSERT_TRUE(game.load(level_scene(R"(["textures/grass.png", "textures/sand.png"])")));
  game.frames(1);
  const Look got = look_of(game);
  EXPECT_EQ(got.texture, kAsBuilt.texture);
  EXPECT_EQ(got.tiling, (Vec2{10, 10}));
  EXPECT_FALSE(got.fog);
  EXPECT_TRUE(game.logged("level 5 wants ground texture 3, and there are 2"));
}

// With one candidate in each list the random choice has a known result. The Empty object covers
// lists with no candidate: its scale stays at one and no error is logged.
TEST(Decorations, TakeTheirOnlyCandidateAndKeepTheirLineStretched) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(R"({"objects": [
    {"name": "Rock", "components": [{"type": "change_scale", "val": [2.5]}]},
    {"name": "Bush", "components": [{"type": "MeshRenderer"},
      {"type": "change_Material", "ref_matType": [{"texture": "textures/grass.png", "tiling": [3, 3],
                                                   "color": [0.2, 0.8, 0.2]}]}]},
    {"name": "Far", "position": [4, 2, 9]},
    {"name": "Rope", "position": [1, 0, 0], "components": [{"type": "LineRenderer"},
      {"type": "Line_RendererTest", "reF_starting": "@Far"}]},
    {"name": "Empty", "components": [{"type": "change_scale", "val": []}, {"type": "change_Material"}]}]})"));
  game.frames(1);
  EXPECT_EQ(game.find("Rock")->transform().local_scale(), (Vec3{2.5f, 2.5f, 2.5f}));
  auto* bush = game.get<MeshRenderer>("Bush");
  EXPECT_EQ(bush->texture.path, "textures/grass.png");
  EXPECT_EQ(bush->tiling, (Vec2{3, 3}));
  EXPECT_EQ(bush->color, (Color{0.2f, 0.8f, 0.2f, 1}));
  // Far moves after the first frame, so a line end taken once at the start would still be at (4,
  // 2, 9) and fail below.
  game.find("Far")->transform().set_position({-3, 1, 2});
  game.frames(1);
  auto* line = game.get<LineRenderer>("Rope");
  EXPECT_TRUE(line->world_space);
  EXPECT_EQ(line->start, (Vec3{1, 0, 0}));
  EXPECT_EQ(line->end, (Vec3{-3, 1, 2}));
  EXPECT_EQ(game.find("Empty")->transform().local_scale(), Vec3::one());
  EXPECT_EQ(game.errors(), 0);
}

struct VoiceCase {
  int sound_value;  // 0: sound on
  bool heard;
};

class AnimalVoices : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(AnimalVoices, WhistleAtStartThenAboutHalfTheCallsOnlyWithSoundOn) {
  reef::testing::TestGame game;
  // Stored before the scene loads, so the setting already holds for the whistle at the start.
  game.prefs().set_int("SoundValue", GetParam().sound_value);
  ASSERT_TRUE(game.load(reef::game::testing::core_scene(R"(,
    {"name": "Birds", "components": [{"type": "Animal_Voices"}]})")));
  game.seconds(80);
  int whistles = 0;
  for (const char* clip : reef::game::testing::kWhistles) whistles += game.audio().play_count(clip);
  // The bounds below are for sound on; with sound off even the start whistle must be missing.
  if (!GetParam().heard) {
    EXPECT_EQ(whistles, 0);
    return;
  }
  // One at start, then a call at once and every 6 to 8 s: 11 to 14 calls, each heard half the time.
  EXPECT_GE(whistles, 3);
  // The upper bound is the start whistle plus 14 calls, all of them heard. The lower one needs
  // just two heard calls after the start whistle, which leaves room for chance.
  EXPECT_LE(whistles, 15);
}

INSTANTIATE_TEST_SUITE_P(Settings, AnimalVoices, ::testing::Values(VoiceCase{0, true}, VoiceCase{1, false}));

}  // namespace
