// Trigger and collision events: once per pair per contact period, with both sides' tags.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "world_fixture.hpp"

namespace reef::test {
namespace {

// Gathers events over many steps, so that tests can check for exactly one event per change and not
// merely for at least one.
class ContactTest : public WorldTest {
 protected:
  // Steps `n` times and keeps every event seen, in order.
  std::vector<ContactEvent> run(int n) {
    std::vector<ContactEvent> seen;
    for (int i = 0; i < n; ++i) {
      physics->step(physics->settings().fixed_step);
      // Collected after every step, because events() holds what the latest step reported and the
      // next step replaces it.
      seen.insert(seen.end(), physics->events().begin(), physics->events().end());
    }
    return seen;
  }
  static int count(const std::vector<ContactEvent>& events, ContactKind kind) {
    int n = 0;
    // The comparison adds 1 when the kind matches and 0 otherwise.
    for (const ContactEvent& e : events) n += e.kind == kind;
    return n;
  }
};

TEST_F(ContactTest, MoverWalkingThroughAPickupEntersAndLeavesOnce) {
  floor();
  ColliderId pickup = trigger_box({3, 1, 0}, {1, 2, 1}, 500);
  MoverId m = mover({0, kStandY, 0}, 77);
  std::vector<ContactEvent> seen;
  for (int i = 0; i < 100; ++i) {
    // The move comes before the step, since it is the step that finds the mover's new overlaps and
    // reports them.
    physics->mover_simple_move(m, {3, 0, 0}, 0.02f);
    physics->step(0.02f);
    seen.insert(seen.end(), physics->events().begin(), physics->events().end());
  }
  // At 3 units per second for 2 seconds the mover should reach about 6, past the trigger's far
  // side at 3.5. A blocked mover would never leave, so this is asserted before the events.
  ASSERT_GT(physics->mover_position(m).x, 5.0f) << "the trigger must not block it";
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].kind, ContactKind::TriggerEnter);
  EXPECT_EQ(seen[1].kind, ContactKind::TriggerLeave);
  for (const ContactEvent& e : seen) {
    // The trigger is side a and the visitor side b, in the leave event as well as in the enter
    // event.
    EXPECT_EQ(e.a, pickup);
    EXPECT_EQ(e.a_user, 500u);
    EXPECT_EQ(e.b, physics->mover_collider(m));
    EXPECT_EQ(e.b_user, 77u);
  }
}

TEST_F(ContactTest, BodyFallingThroughATriggerEntersAndLeavesOnce) {
  trigger_box({0, 0, 0}, {4, 1, 4}, 1);
  falling_box({0, 3, 0}, {0.5f, 0.5f, 0.5f}, 2);
  // There is no floor, so in two seconds the box falls some 19 units, right through the trigger
  // and out below.
  std::vector<ContactEvent> seen = run(100);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].kind, ContactKind::TriggerEnter);
  EXPECT_EQ(seen[1].kind, ContactKind::TriggerLeave);
  EXPECT_EQ(seen[0].b_user, 2u);
}

// Neither collider has a body or belongs to a mover, and such a pair gives no events even though
// they overlap.
TEST_F(ContactTest, PosedCollidersInsideATriggerReportNothing) {
  trigger_box({0, 0, 0}, {4, 4, 4}, 1);
  box({0, 0, 0}, {1, 1, 1}, 2);
  EXPECT_TRUE(run(10).empty());
}

// How a collider inside a trigger stops being there; each must end its pair with one leave event.
enum class Ending { DestroyOther, DestroyTrigger, DisableOther, DestroyMover };

const char* ending_text(Ending e) {
  // Indexed by the enum's value, so keep the order of Ending.
  const char* names[] = {"DestroyOther", "DestroyTrigger", "DisableOther", "DestroyMover"};
  return names[static_cast<int>(e)];
}
void PrintTo(Ending e, std::ostream* os) { *os << ending_text(e); }
std::string ending_name(const ::testing::TestParamInfo<Ending>& info) { return ending_text(info.param); }

class ContactEndingTest : public ContactTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(ContactEndingTest, EndingAPairInsideATriggerLeavesOnceAndNothingDangles) {
  ColliderId trigger = trigger_box({0, 0, 0}, {4, 4, 4}, 1);
  BodyDef floating;
  // Without gravity the body stays inside, so only the chosen ending can part the pair.
  floating.gravity = false;
  BodyId body = falling_box({0, 0, 0}, {1, 1, 1}, 2, floating);
  MoverId m = mover({1, 0, 0}, 3);
  std::vector<ContactEvent> seen = run(3);
  // Two pairs exist from here on, trigger with body and trigger with mover; the expected leave
  // counts rest on this.
  ASSERT_EQ(count(seen, ContactKind::TriggerEnter), 2);

  // Stays 0 when the trigger itself is destroyed, because then both visitors leave and b_user may
  // be either one.
  uint64_t gone_user = 0;
  switch (GetParam()) {
    case Ending::DestroyOther:
      physics->collider_destroy(physics->body_collider(body));
      gone_user = 2;
      break;
    case Ending::DestroyTrigger: physics->collider_destroy(trigger); break;
    case Ending::DisableOther:
      physics->collider_set_enabled(physics->body_collider(body), false);
      gone_user = 2;
      break;
    case Ending::DestroyMover:
      physics->mover_destroy(m);
      gone_user = 3;
      break;
  }
  seen = run(5);
  // Destroying the trigger ends both pairs; the other endings remove one visitor and must leave
  // the second pair alone.
  int expected = GetParam() == Ending::DestroyTrigger ? 2 : 1;
  ASSERT_EQ(count(seen, ContactKind::TriggerLeave), expected);
  // The total must match as well, so no extra event of another kind slips in.
  EXPECT_EQ(seen.size(), static_cast<size_t>(expected));
  for (const ContactEvent& e : seen) {
    // The trigger's user value must still arrive after the trigger is destroyed, so that game code
    // can tell whose contact ended.
    EXPECT_EQ(e.a_user, 1u);
    if (gone_user) {
      EXPECT_EQ(e.b_user, gone_user);
    }
  }
  if (GetParam() == Ending::DestroyTrigger) {
    // The leave event names an id that is already invalid, so whoever handles it must check before
    // using it.
    EXPECT_FALSE(physics->collider_valid(seen[0].a));
  }
  // The slot is reused by the next collider; old pairs must not come back as its contacts.
  ColliderId fresh = box({50, 0, 0}, {1, 1, 1}, 9);
  EXPECT_TRUE(physics->collider_valid(fresh));
  EXPECT_TRUE(run(5).empty());
}

INSTANTIATE_TEST_SUITE_P(Endings, ContactEndingTest,
                         ::testing::Values(Ending::DestroyOther, Ending::DestroyTrigger, Ending::DisableOther,
                                           Ending::DestroyMover),
                         ending_name);

TEST_F(ContactTest, ReEnablingInsideATriggerEntersAgain) {
  trigger_box({0, 0, 0}, {4, 4, 4}, 1);
  MoverId m = mover({0, 0, 0}, 3);
  ColliderId c = physics->mover_collider(m);
  EXPECT_EQ(count(run(2), ContactKind::TriggerEnter), 1);
  // Disabling ends the contact, so enabling again in the same place counts as a new one and must
  // enter again.
  physics->collider_set_enabled(c, false);
  EXPECT_EQ(count(run(2), ContactKind::TriggerLeave), 1);
  physics->collider_set_enabled(c, true);
  EXPECT_EQ(count(run(2), ContactKind::TriggerEnter), 1);
}

TEST_F(ContactTest, BodyLandingOnTheFloorCollidesOnceAndStaysInContact) {
  ColliderId ground = floor();
  BodyId b = falling_box({0, 2, 0}, {1, 1, 1}, 2);
  std::vector<ContactEvent> seen = run(200);
  // One event in 200 steps: resting contact must not be reported again, and small bounces must not
  // show up as leaving and entering.
  ASSERT_EQ(seen.size(), 1u);
  const ContactEvent& e = seen[0];
  EXPECT_EQ(e.kind, ContactKind::CollisionEnter);
  EXPECT_EQ(e.a, ground);
  EXPECT_EQ(e.b, physics->body_collider(b));
  EXPECT_EQ(e.a_user, 1u);
  EXPECT_EQ(e.b_user, 2u);
  EXPECT_NEAR(e.point.y, 0.0f, 0.05f);
  EXPECT_NEAR(e.normal.y, -1.0f, 1e-3f) << "from b (the box) toward a (the floor)";
  // The body sleeps by now and yet no leave event came, so falling asleep must not end a contact.
  EXPECT_TRUE(physics->body_sleeping(b));
  // Lifted away, the contact ends.
  physics->collider_set_pose(physics->body_collider(b), {{0, 5, 0}, {}});
  seen = run(2);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, ContactKind::CollisionLeave);
}

TEST_F(ContactTest, LayersThatDoNotMeetNeitherCollideNorTrigger) {
  // The floor and the trigger are on layer 0 and the sphere is on 8, so this single entry parts it
  // from both.
  physics->layer_set_collides(0, 8, false);
  floor();
  trigger_box({0, 1, 0}, {2, 1, 2}, 5);
  ColliderDef def;
  def.shape = Shape::sphere(0.25f);
  def.pose.position = {0, 3, 0};
  def.layer = 8;
  BodyId b = physics->body_create(physics->collider_create(def), {});
  EXPECT_TRUE(run(100).empty());
  // Two seconds of free fall take it far below -5, while a sphere stopped by the floor would rest
  // near 0.25.
  EXPECT_LT(physics->collider_pose(physics->body_collider(b)).position.y, -5.0f)
      << "it fell through the floor";
}

TEST_F(ContactTest, ChangingTheMatrixLaterTakesEffectAtTheNextStep) {
  floor();
  // The box starts with its bottom 0.1 above the floor, so it lands within the first run and is in
  // contact when the matrix changes.
  BodyId b = falling_box({0, 0.6f, 0}, {1, 1, 1}, 2);
  EXPECT_EQ(count(run(50), ContactKind::CollisionEnter), 1);
  // Both colliders are on layer 0, so the layer is set not to meet itself. The existing contact
  // has to end and the box has to start falling, not just future pairs be ignored.
  physics->layer_set_collides(0, 0, false);
  std::vector<ContactEvent> seen = run(50);
  EXPECT_EQ(count(seen, ContactKind::CollisionLeave), 1);
  EXPECT_LT(physics->collider_pose(physics->body_collider(b)).position.y, 0.0f);
}

}  // namespace
}  // namespace reef::test
