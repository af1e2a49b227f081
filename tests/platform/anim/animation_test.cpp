// The clip player as game code meets it: cross-fades, wrap modes, layers, events, and the errors a
// wrong name or file gives.
#include "tests/platform/anim/anim_fixture.hpp"

using namespace reef;
using namespace reef::anim_test;

namespace {

// Runs clips on small objects for a set game time and reads position, yaw, event records and log
// lines to see what the player did. Clips come from the test assets, from inline JSON, or from
// ramps whose x equals the clip time. animated() builds an object that is already playing, while
// load() builds a scene whose named clip starts by itself unless play_on_start is off.
constexpr const char* kGuard = R"([{"name": "Guard", "components": [{"type": "Animation",
    "clips": ["anim/hold_left.clip.json", "anim/hold_right.clip.json"], "clip": "Left"}]}])";

float yaw(SceneObject* o) {
  float y = o->transform().local_euler_angles().y;
  // Angles above 180 are turned into negative ones, so 350 becomes -10 and a small turn either way
  // stays near 0.
  return y > 180 ? y - 360 : y;
}

struct AnimationTest : AnimGame {
  // A new object with an Animation playing `clips`; the first is started.
  Animation* animated(const std::string& name, std::vector<std::shared_ptr<const AnimClip>> clips,
                      int layer = 0) {
    SceneObject& o = game.rt().create_object(name);
    o.add_component<EventLog>();
    auto* anim = o.add_component<Animation>();
    for (auto& c : clips) anim->add_clip(c, layer);
    anim->play(clips.front()->name);
    return anim;
  }
};

TEST_F(AnimationTest, CrossFadeBlendsHalfwayAndEndsOnTheNewClip) {
  load(kGuard);
  game.frames(1);
  auto* anim = game.get<Animation>("Guard");
  ASSERT_TRUE(anim->is_playing("Left"));
  EXPECT_EQ(x("Guard"), 0);

  anim->cross_fade("Right", 1.0f);
  // Left holds x at 0 and Right at 10. Halfway through the 1 s fade the blend is 5 and both count
  // as playing; after 1.1 s only Right is left.
  game.seconds(0.5);
  EXPECT_NEAR(x("Guard"), 5, 0.01);
  EXPECT_TRUE(anim->is_playing("Left"));
  EXPECT_TRUE(anim->is_playing("Right"));

  game.seconds(0.6);
  EXPECT_FLOAT_EQ(x("Guard"), 10);
  EXPECT_FALSE(anim->is_playing("Left"));
  EXPECT_TRUE(anim->is_playing("Right"));
  EXPECT_EQ(game.errors(), 0);
}

TEST_F(AnimationTest, WrapModesStopLoopHoldAndTurnBack) {
  // At 1.25 s in a clip of length 1, once and clamp stay at 1, but only clamp still counts as
  // playing; loop wraps to 0.25, and ping-pong runs back to 2 - 1.25 = 0.75. The wrap name also
  // serves as the object's name.
  struct Case {
    const char* wrap;
    float x;  // after 1.25 lengths of playback
    bool playing;
  } cases[] = {{"once", 1, false}, {"loop", 0.25f, true}, {"clamp", 1, true}, {"ping-pong", 0.75f, true}};
  std::vector<Animation*> anims;
  for (auto& c : cases) anims.push_back(animated(c.wrap, {ramp_clip("Ramp", c.wrap)}));
  game.seconds(1.25);
  for (size_t i = 0; i < anims.size(); ++i) {
    EXPECT_NEAR(x(cases[i].wrap), cases[i].x, 1e-3) << cases[i].wrap;
    EXPECT_EQ(anims[i]->is_playing("Ramp"), cases[i].playing) << cases[i].wrap;
    EXPECT_EQ(anims[i]->is_playing(), cases[i].playing) << cases[i].wrap;
  }
}

TEST_F(AnimationTest, AHigherLayerCoversLowerOnesOnlyWhereItHasTracks) {
  SceneObject& soldier = game.rt().create_object("Soldier");
  SceneObject& arm = game.rt().create_object("Arm", &soldier);
  auto* anim = soldier.add_component<Animation>();
  anim->add_clip(clip_from(R"({"name": "Walk", "wrap": "loop", "length": 1, "tracks": [
      {"position": [{"t": 0, "v": [5, 0, 0]}]}, {"path": "Arm", "rotation": [{"t": 0, "v": [0, 10, 0]}]}]})"));
  anim->add_clip(clip_from(R"({"name": "Aim", "length": 0.5, "tracks": [
      {"path": "Arm", "rotation": [{"t": 0, "v": [0, 80, 0]}]}]})"),
                 1);
  anim->play("Walk");
  anim->cross_fade("Aim", 0.5f);
  // Half of the 0.5 s fade has passed, so the arm is at 10 + 0.5 * (80 - 10) = 45.
  game.seconds(0.25);
  EXPECT_NEAR(yaw(&arm), 45, 0.5);  // the upper layer at half weight over the lower one
  game.seconds(0.1);
  anim->play("Aim");  // full weight now; the lower layer plays on beneath it
  game.frames(1);
  EXPECT_NEAR(yaw(&arm), 80, 0.01);
  EXPECT_FLOAT_EQ(x("Soldier"), 5);
  EXPECT_TRUE(anim->is_playing("Walk"));

  // play() must not have restarted Aim: 0.25 + 0.1 + 0.3 s and a frame exceed its 0.5 s length,
  // whereas counted from play() it would still be running.
  game.seconds(0.3);  // Aim has ended; the lower layer has the arm again
  EXPECT_FALSE(anim->is_playing("Aim"));
  EXPECT_NEAR(yaw(&arm), 10, 0.01);
}

TEST_F(AnimationTest, EventsFireOncePerPassAtTheirTimeWithTheirArgument) {
  auto* anim = animated("Walker", {clip_from(R"({"name": "Step", "wrap": "loop", "length": 1, "events": [
      {"t": 0.25, "op": "Hit", "arg": 7}, {"t": 0, "op": "Say", "arg": "step"}, {"t": 1, "op": "Ping"},
      {"t": 0.5, "op": "NobodyListens"}]})")});
  // Passes start at 0, 1 and 2 s. The first two give Say, Hit and Ping each, and the third is cut
  // off at 2.5 s after Say and Hit, which makes 8 calls. The event at the end of a pass comes
  // before the one at the start of the next, and the order of listing in the clip does not matter.
  game.seconds(2.5);
  auto& calls = anim->get_component<EventLog>()->calls;
  ASSERT_EQ(calls.size(), 8u);
  std::vector<std::string> ops;
  for (auto& c : calls) ops.push_back(c.op + ":" + c.arg);
  EXPECT_EQ(ops, (std::vector<std::string>{"Say:step", "Hit:7", "Ping:", "Say:step", "Hit:7",
                                           "Ping:", "Say:step", "Hit:7"}));
  // Each at the first frame that reaches its time.
  EXPECT_GE(calls[4].time, 1.25);
  EXPECT_LT(calls[4].time, 1.25 + 1.0 / 60 + 1e-6);
  EXPECT_EQ(game.errors(), 0);  // an operation nobody declares is no error
}

TEST_F(AnimationTest, AnEventMayPlayAnotherClip) {
  auto* anim = animated("Shooter", {clip_from(R"({"name": "Shoot", "length": 0.5, "events": [
      {"t": 0.2, "op": "Ping"}, {"t": 0.5, "op": "PlayNext", "arg": "Idle"}, {"t": 0.5, "op": "Ping"}]})"),
                                    ramp_clip("Idle", "loop")});
  game.seconds(0.6);
  EXPECT_TRUE(anim->is_playing("Idle"));
  EXPECT_FALSE(anim->is_playing("Shoot"));
  // The pings are due at 0.2 s and 0.5 s. The second follows PlayNext at the same time, so
  // switching clips must not drop the rest of the old clip's events.
  EXPECT_EQ(anim->get_component<EventLog>()->count("Ping"), 2u);  // the events after it still come
}

TEST_F(AnimationTest, JumpingBackFiresNothingAndARestartIsANewPass) {
  auto* anim = animated("Gunner", {clip_from(R"({"name": "Shot", "wrap": "clamp", "length": 1,
      "events": [{"t": 0.5, "op": "Ping"}]})")});
  auto* log = anim->get_component<EventLog>();
  game.seconds(0.4);
  anim->rewind("Shot");
  // 0.8 s have gone by, but the clip is only at 0.4, so its event at 0.5 is still ahead.
  game.seconds(0.4);
  EXPECT_EQ(log->count("Ping"), 0u);
  game.seconds(0.2);
  EXPECT_EQ(log->count("Ping"), 1u);

  game.seconds(1);     // held at its end
  // A clamped clip still counts as playing at its end, yet play() begins a new pass; a clip still
  // on its way just goes on.
  anim->play("Shot");  // an ended clip starts over
  game.seconds(0.3);
  EXPECT_EQ(log->count("Ping"), 1u);
  game.seconds(0.3);
  EXPECT_EQ(log->count("Ping"), 2u);
}

TEST_F(AnimationTest, PlayingAClipThatIsPlayingGoesOn) {
  auto* anim = animated("Runner", {ramp_clip("Run", "loop")});
  game.seconds(0.5);
  anim->play("Run");
  game.frames(1);
  // A restart would put x near 0.017, one frame into the clip.
  EXPECT_GT(x("Runner"), 0.5f);
}

TEST_F(AnimationTest, AnUnknownClipNameLogsOnceAndChangesNothing) {
  load(kGuard);
  game.frames(1);
  auto* anim = game.get<Animation>("Guard");
  anim->play("Nope");
  anim->cross_fade("Nope", 1);
  anim->stop("Nope");
  EXPECT_FALSE(anim->is_playing("Nope"));
  game.frames(5);
  EXPECT_TRUE(anim->is_playing("Left"));
  EXPECT_EQ(x("Guard"), 0);
  // The calls with the same unknown name give one error between them; another name gets its own.
  EXPECT_EQ(game.errors(), 1);
  EXPECT_TRUE(game.logged("Animation on \"Guard\" has no clip named \"Nope\""));
  anim->play("Other");
  EXPECT_EQ(game.errors(), 2);
}

TEST_F(AnimationTest, PlayOnStartSpeedAndThePlayOperation) {
  load(
      R"([{"name": "A", "components": [{"type": "Animation", "clips": ["anim/fall.clip.json"], "clip": "Fall"}]},
           {"name": "B", "components": [{"type": "Animation", "clips": ["anim/fall.clip.json"], "speed": 2,
                                        "play_on_start": false}]}])");
  game.frames(1);
  game.find("B")->send_message("Play", std::string("Fall"));
  game.seconds(0.25);
  // A has run one frame longer than B, which started on the message; B covers 0.5 in 0.25 s at
  // speed 2.
  EXPECT_NEAR(y("A"), -(0.25f + 1.0f / 60), 1e-3);
  EXPECT_NEAR(y("B"), -0.5f, 1e-3);
}

TEST_F(AnimationTest, PausedGameTimeHoldsClipsUnlessTheyPlayOnRealTime) {
  load(
      R"([{"name": "Game", "components": [{"type": "Animation", "clips": ["anim/fall.clip.json"], "clip": "Fall"}]},
           {"name": "Menu", "components": [{"type": "Animation", "clips": ["anim/fall.clip.json"], "clip": "Fall",
                                           "unscaled_time": true}]}])");
  game.rt().set_time_scale(0);
  // 30 frames are 0.5 s of real time, while game time stands still from before the first frame.
  game.frames(30);
  EXPECT_EQ(y("Game"), 0);
  EXPECT_NEAR(y("Menu"), -0.5f, 1e-3);
}

TEST_F(AnimationTest, AMissingClipFileIsASceneFaultNamingTheFile) {
  // Calls game.load directly because the failure is expected. One missing file rejects the whole
  // scene, even though the other clip exists.
  EXPECT_FALSE(game.load(R"({"objects": [{"name": "Guard", "components": [{"type": "Animation",
      "clips": ["anim/hold_left.clip.json", {"clip": "anim/none.clip.json", "layer": 1}]}]}]})"));
  EXPECT_TRUE(game.logged("Animation.clips: missing asset \"anim/none.clip.json\""));
  EXPECT_EQ(game.find("Guard"), nullptr);
}

TEST_F(AnimationTest, AMalformedClipFileLogsOnceNamingItAndPlaysNothing) {
  // Unlike a missing file, a broken one lets the scene load. Both objects name the same file, yet
  // only one line is logged.
  load(
      R"([{"name": "A", "components": [{"type": "Animation", "clips": ["anim/broken.clip.json"], "clip": "Broken"}]},
           {"name": "B", "components": [{"type": "Animation", "clips": ["anim/broken.clip.json"]}]}])");
  game.frames(2);
  int lines = 0;
  for (auto& l : game.log().captured())
    lines += l.text.find("anim/broken.clip.json: tracks[0].position[0].v") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_FALSE(game.get<Animation>("A")->is_playing());
}

TEST_F(AnimationTest, ATrackPathLeadingNowhereIsLoggedAndTheRestPlays) {
  animated("Guard", {clip_from(R"({"name": "Wave", "wrap": "clamp", "length": 1, "tracks": [
      {"position": [{"t": 0, "v": [3, 0, 0]}]}, {"path": "Body/Arm", "scale": [{"t": 0, "v": [2, 2, 2]}]}]})")});
  EXPECT_TRUE(game.logged("inline.clip.json: no object \"Body/Arm\" below \"Guard\""));
  game.frames(1);
  EXPECT_FLOAT_EQ(x("Guard"), 3);
}

TEST_F(AnimationTest, AnimatedObjectsThatAreGoneAreSkipped) {
  SceneObject& guard = game.rt().create_object("Guard");
  SceneObject& arm = game.rt().create_object("Arm", &guard);
  auto* anim = guard.add_component<Animation>();
  anim->add_clip(clip_from(R"({"name": "Wave", "wrap": "loop", "length": 1, "tracks": [
      {"position": [{"t": 0, "v": [3, 0, 0]}]}, {"path": "Arm", "scale": [{"t": 0, "v": [2, 2, 2]}]}]})"));
  anim->play("Wave");
  // The arm goes after play() has started the clip that moves it, so the player must cope with the
  // loss and still move the guard.
  game.rt().destroy(arm);
  game.frames(3);
  EXPECT_FLOAT_EQ(x("Guard"), 3);
}

}  // namespace
