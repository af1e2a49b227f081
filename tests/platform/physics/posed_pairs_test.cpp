// Colliders that do not move join the world without being tested against each other (thousands of
// them in one place must stay cheap), yet still meet whatever moves, also when it stands still.
#include <gtest/gtest.h>

#include "world_fixture.hpp"

namespace reef::test {
namespace {

class PosedPairsTest : public WorldTest {
 protected:
  int entered(int steps) {
    int n = 0;
    for (int i = 0; i < steps; ++i) {
      physics->step(physics->settings().fixed_step);
      for (const ContactEvent& e : physics->events()) n += e.kind == ContactKind::TriggerEnter;
    }
    return n;
  }
};

TEST_F(PosedPairsTest, ATriggerMadeOrMovedAroundAStandingMoverEntersOnce) {
  floor();
  MoverId m = mover({0, kStandY, 0}, 7);
  entered(5);
  // Made around it while it stands still, among many overlapping posed colliders.
  for (int i = 0; i < 2000; ++i) box({20, 1, 0}, {1, 1, 1}, 100 + i);
  ColliderId made = trigger_box({0, 1, 0}, {3, 3, 3}, 1);
  EXPECT_EQ(entered(5), 1);
  // Moved onto it from afar.
  ColliderId moved = trigger_box({50, 1, 0}, {3, 3, 3}, 2);
  EXPECT_EQ(entered(3), 0);
  physics->collider_set_pose(moved, {{0, 1, 0}, {}});
  EXPECT_EQ(entered(5), 1);
  (void)made;
  (void)m;
}

TEST_F(PosedPairsTest, ATriggerMadeAroundAStillKinematicBodyEntersOnce) {
  BodyDef still;
  still.kinematic = true;
  falling_box({5, 1, 0}, {0.5f, 0.5f, 0.5f}, 9, still);
  entered(5);
  for (int i = 0; i < 2000; ++i) box({20, 1, 0}, {1, 1, 1}, 100 + i);
  trigger_box({5, 1, 0}, {2, 2, 2}, 3);
  EXPECT_EQ(entered(5), 1);
}

}  // namespace
}  // namespace reef::test
