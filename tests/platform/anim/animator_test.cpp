// The animation controller: triggers that move it between states and are consumed, exit times,
// "any" transitions, states that hold their end, and the errors a wrong trigger or file gives.
#include "tests/platform/anim/anim_fixture.hpp"

using namespace reef;
using namespace reef::anim_test;

namespace {

// Puts an Animator into a small running scene, arms triggers on it and checks which state and pose
// it reaches. AnimatorTest loads the Walker object, runs one frame and then keeps pointers to its
// Animator and EventLog for the test bodies. Setting a trigger just arms it; the move happens
// while frames run, so a test must step the game before it reads the state. AnimatorFileTest
// begins without a scene, because its tests load faulty ones themselves.
struct AnimatorTest : AnimGame {
  Animator* walker = nullptr;
  EventLog* log = nullptr;
  void SetUp() override {
    load(R"([{"name": "Walker", "components": [{"type": "EventLog"},
               {"type": "Animator", "controller": "anim/walker.controller.json"}],
             "children": [{"name": "Body"}]}])");
    game.frames(1);
    walker = game.get<Animator>("Walker");
    log = game.get<EventLog>("Walker");
  }
};

TEST_F(AnimatorTest, ATriggerMovesToTheNextStateAndIsConsumed) {
  EXPECT_EQ(walker->state(), "Idle");
  EXPECT_EQ(x("Walker"), 0);

  walker->set_trigger("Go");
  // Still armed here, because no frame has run since it was set.
  EXPECT_TRUE(walker->is_trigger_set("Go"));
  game.frames(1);
  EXPECT_EQ(walker->state(), "Walk");
  EXPECT_FALSE(walker->is_trigger_set("Go"));
  // Walk also leaves on "Go": consumed, it does not carry on to Fall.
  game.frames(10);
  EXPECT_TRUE(walker->is_in_state("Walk"));
  EXPECT_FLOAT_EQ(x("Walker"), 10);

  walker->set_trigger("Go");
  game.frames(1);
  EXPECT_EQ(walker->state(), "Fall");
}

TEST_F(AnimatorTest, AStateWhoseClipEndsWithNoTransitionHoldsItsLastPose) {
  walker->set_trigger("Go");
  game.frames(1);
  // A second "Go" is needed after the frame, since the first was used up by the move from Idle to
  // Walk.
  walker->set_trigger("Go");
  game.seconds(2);
  EXPECT_EQ(walker->state(), "Fall");
  EXPECT_FLOAT_EQ(y("Walker"), -1);
  // Fall is entered early in the two seconds, so its own clock reads slightly less than 2.
  EXPECT_GT(walker->state_time(), 1.9);
}

TEST_F(AnimatorTest, AnyStateTransitionsAndExitTimes) {
  game.seconds(0.5);
  walker->set_trigger("Trip");  // from any state
  game.frames(1);
  EXPECT_EQ(walker->state(), "Stumble");
  game.seconds(0.2);
  ASSERT_EQ(log->count("Say"), 1u);  // the state's clip events reach the object's components
  EXPECT_EQ(log->calls[0].arg, "oops");
  // 0.2 + 0.35 = 0.55 s in Stumble, just past the 0.5 s pass.
  game.seconds(0.35);  // one whole pass of the 0.5 s clip: the exit time
  EXPECT_EQ(walker->state(), "Idle");
}

TEST_F(AnimatorTest, AStateWithoutAClipStopsThePoseWhereItIs) {
  walker->set_trigger("Go");
  game.frames(2);
  walker->set_trigger("Vanish");
  game.seconds(0.5);
  EXPECT_EQ(walker->state(), "Gone");
  // Walk had brought x to 10; a return to the starting pose would read 0.
  EXPECT_FLOAT_EQ(x("Walker"), 10);
}

TEST_F(AnimatorTest, SetTriggerIsABindableOperation) {
  game.find("Walker")->send_message("SetTrigger", std::string("Go"));
  game.frames(1);
  EXPECT_EQ(walker->state(), "Walk");
}

TEST_F(AnimatorTest, ResetTriggerDisarmsIt) {
  walker->set_trigger("Go");
  walker->reset_trigger("Go");
  // Several frames run, so a trigger left armed would have had time to move the state to Walk.
  game.frames(3);
  EXPECT_EQ(walker->state(), "Idle");
}

TEST_F(AnimatorTest, AnUnknownTriggerLogsOnceAndChangesNothing) {
  walker->set_trigger("Jump");
  walker->set_trigger("Jump");
  walker->reset_trigger("Jump");
  game.frames(2);
  EXPECT_EQ(walker->state(), "Idle");
  // Three calls with the unknown name, one of them a reset, add up to a single error.
  EXPECT_EQ(game.errors(), 1);
  EXPECT_TRUE(game.logged("Animator on \"Walker\": anim/walker.controller.json has no trigger \"Jump\""));
}

struct AnimatorFileTest : AnimGame {};

TEST_F(AnimatorFileTest, AMissingStateClipIsASceneFaultNamingBothFiles) {
  EXPECT_FALSE(game.load(R"({"objects": [{"name": "W", "components": [
      {"type": "Animator", "controller": "anim/missing_clip.controller.json"}]}]})"));
  EXPECT_TRUE(game.logged(
      "anim/missing_clip.controller.json: state \"Idle\": missing asset \"anim/none.clip.json\""));
  // The fault refuses the scene as a whole, so the object is not created either.
  EXPECT_EQ(game.find("W"), nullptr);

  EXPECT_FALSE(game.load(R"({"objects": [{"name": "W", "components": [
      {"type": "Animator", "controller": "anim/none.controller.json"}]}]})"));
  EXPECT_TRUE(game.logged("Animator.controller: missing asset \"anim/none.controller.json\""));
}

TEST_F(AnimatorFileTest, AMalformedControllerLogsNamingItAndPlaysNothing) {
  load(
      R"([{"name": "W", "components": [{"type": "Animator", "controller": "anim/broken.controller.json"}]}])");
  game.frames(2);
  EXPECT_TRUE(game.logged("anim/broken.controller.json: transitions[0].to: no state is named \"Run\""));
  // Unlike a missing file, a malformed one leaves the object and its Animator in place, with no
  // current state.
  EXPECT_EQ(game.get<Animator>("W")->state(), "");
}

}  // namespace
