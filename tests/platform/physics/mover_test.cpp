// The character mover: sliding, falling, landing, steps and slopes.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "world_fixture.hpp"

namespace reef::test {
namespace {

// Drives character movers through small Bullet worlds and checks where they end up. Each test
// takes its world and log from WorldTest, builds scenery from boxes or a two-triangle mesh,
// creates a mover, repeats a move and reads back position and state. mover_move takes an offset in
// metres, while mover_simple_move takes a velocity and a time step and also handles falling and
// grounding. Expected positions follow from the mover helper's 0.4 m radius, 2 m height and 0.02 m
// skin gap.
enum class WallKind { Box, YawedBox, LeaningBox, Mesh };

struct WallCase {
  WallKind kind;
  float metres_per_move;
};

// GoogleTest finds this by argument-dependent lookup when it prints a failing case, so it must
// stay in the namespace of WallCase.
void PrintTo(const WallCase& c, std::ostream* os) {
  *os << static_cast<int>(c.kind) << " at " << c.metres_per_move;
}

// Suffixes must be unique within the suite and hold only letters, digits and underscores. The
// distance is cut to whole centimetres: 0.07 on a Box gives Box_7cm, and two cases of one kind
// with the same centimetre value would clash.
std::string wall_case_name(const ::testing::TestParamInfo<WallCase>& info) {
  // Indexed by the enum's value, so the order must match WallKind.
  const char* kinds[] = {"Box", "YawedBox", "LeaningBox", "Mesh"};
  return std::string(kinds[static_cast<int>(info.param.kind)]) + "_" +
         std::to_string(static_cast<int>(info.param.metres_per_move * 100)) + "cm";
}

class MoverWallTest : public WorldTest, public ::testing::WithParamInterface<WallCase> {
 protected:
  // A wall 1000 m long whose face passes through (2, 0, 0); returns the face's outward normal.
  Vec3 build_wall(WallKind kind) {
    // The 10 degree turn about z tips the outward normal to about (-0.98, -0.17, 0), so the
    // leaning face overhangs the mover.
    Quat turn = kind == WallKind::YawedBox     ? Quat::euler(0, 30, 0)
                : kind == WallKind::LeaningBox ? Quat::euler(0, 0, 10)
                                               : Quat::identity();
    Vec3 normal = turn * Vec3::left();
    face_ = {2, 1, 0};
    if (kind == WallKind::Mesh) {
      // This winding has its right-hand normal along +x, away from the mover, so the mesh has to
      // block from its other side.
      vertices_ = {{2, -10, -500}, {2, 10, -500}, {2, 10, 500}, {2, -10, 500}};
      indices_ = {0, 1, 2, 0, 2, 3};
      ColliderDef def;
      def.shape = Shape::mesh(vertices_, indices_);
      // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
      EXPECT_NE(physics->collider_create(def), ColliderId{});
    } else {
      // Stepping back half the 0.5 m thickness along the normal keeps the face passing through
      // face_ at every turn; unturned, the centre lands at x = 2.25.
      EXPECT_NE(box(face_ - normal * 0.25f, {0.5f, 20, 1000}, 7, 0, turn), ColliderId{});
    }
    return normal;
  }

  Vec3 face_;
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> indices_;
};

TEST_P(MoverWallTest, SlidesAlongAndNeverPassesThrough) {
  const WallCase c = GetParam();
  Vec3 normal = build_wall(c.kind);
  // Horizontal and parallel to the face. The cross product is shorter than 1 when the wall leans,
  // hence the normalising.
  Vec3 along = cross(normal, Vec3::up()).normalized();
  MoverId m = mover({0, 1, 0});
  // Equal parts into the wall and along it: a 40 m move asks for about 28.3 m of each, so twelve
  // slide roughly 339 m and stay within the wall's 500 m on either side.
  Vec3 offset = (along - normal).normalized() * c.metres_per_move;
  for (int i = 0; i < 12; ++i) {
    MoverCollision hit = physics->mover_move(m, offset);
    Vec3 p = physics->mover_position(m);
    // The capsule's segment ends are the points nearest a flat wall.
    float clearance =
        std::min(dot(p + Vec3{0, 0.6f, 0} - face_, normal), dot(p - Vec3{0, 0.6f, 0} - face_, normal));
    // The axis must stay one radius from the face, less 1 mm for rounding. Both segment ends count
    // because a leaning wall is nearer to one of them.
    ASSERT_GE(clearance, 0.4f - 1e-3f) << "move " << i << " at " << p.x << ", " << p.y << ", " << p.z;
    // Twelve moves of 0.07 m bring the mover only about 0.6 m closer, too little to reach the
    // wall, so contact is asked of the long moves alone.
    if (i > 0 && c.metres_per_move >= 1.0f) {
      EXPECT_TRUE(hit.sides) << "move " << i;
    }
  }
  Vec3 p = physics->mover_position(m);
  EXPECT_GT(dot(p, along), 12 * c.metres_per_move * 0.5f) << "it should keep sliding along the wall";
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Walls, MoverWallTest,
                         ::testing::Values(WallCase{WallKind::Box, 0.07f}, WallCase{WallKind::Box, 3.0f},
                                           WallCase{WallKind::Box, 40.0f},
                                           WallCase{WallKind::YawedBox, 0.07f},
                                           WallCase{WallKind::YawedBox, 40.0f},
                                           WallCase{WallKind::LeaningBox, 0.07f},
                                           WallCase{WallKind::LeaningBox, 40.0f},
                                           WallCase{WallKind::Mesh, 0.07f}, WallCase{WallKind::Mesh, 40.0f}),
                         wall_case_name);

using MoverTest = WorldTest;

TEST_F(MoverTest, CornerStopsItWithoutJitter) {
  box({2.25f, 1, 0}, {0.5f, 4, 10});  // face at x = 2
  box({0, 1, 2.25f}, {10, 4, 0.5f});  // face at z = 2
  MoverId m = mover({0, 1, 0});
  // Ten metres are asked for on each axis, far more than the room available, so most moves push
  // into both walls at once.
  for (int i = 0; i < 50; ++i) physics->mover_move(m, Vec3{1, 0, 1} * 0.2f);
  Vec3 p = physics->mover_position(m);
  // The tolerance is half the skin gap: resting right against the wall, at 1.6 instead of 1.58,
  // would fail.
  EXPECT_NEAR(p.x, 2 - 0.4f - 0.02f, 0.01f);
  EXPECT_NEAR(p.z, 2 - 0.4f - 0.02f, 0.01f);
}

class MoverFloorTest : public WorldTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Both variants put the surface at y = 0, so the same expected heights serve either. The ASSERT
  // leaves only this function, not the calling test.
  void build_floor(bool mesh) {
    if (!mesh) {
      floor();
      return;
    }
    vertices_ = {{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50}};
    indices_ = {0, 1, 2, 0, 2, 3};
    ColliderDef def;
    def.shape = Shape::mesh(vertices_, indices_);
    ASSERT_NE(physics->collider_create(def), ColliderId{});
  }
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> indices_;
};

TEST_P(MoverFloorTest, SimpleMoveFallsLandsAndReportsGrounded) {
  build_floor(GetParam());
  MoverId m = mover({0, 4, 0});
  // The feet start 3 m up, so a single step can only begin the fall.
  physics->mover_simple_move(m, {}, 0.02f);
  EXPECT_FALSE(physics->mover_grounded(m));
  EXPECT_LT(physics->mover_vertical_speed(m), 0.0f);
  for (int i = 0; i < 100; ++i) physics->mover_simple_move(m, {}, 0.02f);
  EXPECT_TRUE(physics->mover_grounded(m));
  EXPECT_NEAR(physics->mover_position(m).y, kStandY, 0.01f);
  // Walking keeps it on the ground, at the ground's height, moving at the asked speed.
  for (int i = 0; i < 50; ++i) {
    // The upward 5 m/s must have no effect, or the mover would leave the ground. Fifty steps of
    // 0.02 s at 3 m/s give the 3 m checked below.
    physics->mover_simple_move(m, {3, 5, 0}, 0.02f);
    ASSERT_TRUE(physics->mover_grounded(m)) << "step " << i;
  }
  EXPECT_NEAR(physics->mover_position(m).y, kStandY, 0.01f);
  EXPECT_NEAR(physics->mover_position(m).x, 3.0f, 0.05f);
  EXPECT_EQ(physics->mover_vertical_speed(m), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(BoxAndMesh, MoverFloorTest, ::testing::Bool(), [](const auto& info) {
  return info.param ? std::string("Mesh") : std::string("Box");
});

TEST_F(MoverTest, WalksOffALedgeAndFalls) {
  box({0, -0.5f, 0}, {4, 1, 4});  // a platform ending at x = 2
  MoverId m = mover({0, kStandY, 0});
  physics->mover_simple_move(m, {}, 0.02f);
  ASSERT_TRUE(physics->mover_grounded(m));
  // The centre passes the edge after 25 steps, which leaves 35 steps, or 0.7 s, to drop from 1.02
  // to below -1.
  for (int i = 0; i < 60; ++i) physics->mover_simple_move(m, {4, 0, 0}, 0.02f);
  EXPECT_FALSE(physics->mover_grounded(m));
  EXPECT_LT(physics->mover_position(m).y, -1.0f);
}

struct StepCase {
  float height;
  bool climbs;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.height << " m"; }

class MoverStepTest : public WorldTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MoverStepTest, ClimbsOnlyLedgesWithinTheStepOffset) {
  floor();
  float h = GetParam().height;
  // The front face is at x = 2 and the top at h for every height.
  box({3, h / 2, 0}, {2, h, 4});
  MoverId m = mover({0, kStandY, 0});
  // The walk covers 3.6 m, so a climber is still on the box, which ends at x = 4; a longer walk
  // would take it off the far side.
  for (int i = 0; i < 60; ++i) physics->mover_simple_move(m, {3, 0, 0}, 0.02f);
  Vec3 p = physics->mover_position(m);
  if (GetParam().climbs) {
    EXPECT_NEAR(p.y, kStandY + h, 0.02f);
    EXPECT_GT(p.x, 2.5f);
  } else {
    EXPECT_NEAR(p.y, kStandY, 0.02f);
    // A blocked mover's centre stays at least one radius short of the face.
    EXPECT_LT(p.x, 2.0f - 0.4f);
  }
  EXPECT_TRUE(physics->mover_grounded(m));
}

INSTANTIATE_TEST_SUITE_P(Heights, MoverStepTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true}, StepCase{0.5f, false},
                                           StepCase{1.5f, false}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.height * 100)) + "cm";
                         });

struct SlopeCase {
  float degrees;
  bool climbs;
};

void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.degrees << " degrees"; }

class MoverSlopeTest : public WorldTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(MoverSlopeTest, WalksUpOnlySlopesWithinTheLimit) {
  floor();
  // A ramp rising toward +x from its foot at x = 2.
  float a = GetParam().degrees * kDeg2Rad;
  float length = 20;
  // Places the top surface's lower end at (2, 0): go half the length up the slope, then half the
  // thickness down along the surface normal. At 20 degrees the centre is about (11.57, 2.95).
  Vec3 centre{2 + std::cos(a) * length / 2 + std::sin(a) * 0.5f,
              std::sin(a) * length / 2 - std::cos(a) * 0.5f, 0};
  box(centre, {length, 1, 6}, 0, 0, Quat::euler(0, 0, GetParam().degrees));
  MoverId m = mover({0, kStandY, 0});
  // Six metres of walking end about 4 m past the foot, a rise of roughly 1.4 m at 20 degrees,
  // which clears the 1 m asked for.
  for (int i = 0; i < 100; ++i) physics->mover_simple_move(m, {3, 0, 0}, 0.02f);
  Vec3 p = physics->mover_position(m);
  if (GetParam().climbs) {
    EXPECT_GT(p.y, kStandY + 1.0f);
    EXPECT_TRUE(physics->mover_grounded(m));
  } else {
    EXPECT_LT(p.y, kStandY + 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, MoverSlopeTest,
                         ::testing::Values(SlopeCase{20, true}, SlopeCase{40, true}, SlopeCase{60, false}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.degrees)) + "degrees";
                         });

TEST_F(MoverTest, FollowsGroundDownASlopeWithoutLeavingIt) {
  floor();
  // A 25 degree ramp from y = 3 at x = 0 down to the floor.
  float a = 25 * kDeg2Rad;
  float length = 3 / std::sin(a);
  // The same construction for a descending ramp, whose surface normal leans toward +x, so the
  // half-thickness offset lowers x as well.
  Vec3 centre{std::cos(a) * length / 2 - std::sin(a) * 0.5f,
              3 - std::sin(a) * length / 2 - std::cos(a) * 0.5f, 0};
  box(centre, {length, 1, 6}, 0, 0, Quat::euler(0, 0, -25));
  MoverId m = mover({0.3f, 3 + kStandY + 0.1f, 0});
  for (int i = 0; i < 20; ++i) physics->mover_simple_move(m, {}, 0.02f);
  ASSERT_TRUE(physics->mover_grounded(m));
  for (int i = 0; i < 50; ++i) {
    // The ground drops about 0.028 m per step, so a purely level move would lose it. The walk ends
    // near x = 3.3, well before the ramp's foot at about 6.4.
    physics->mover_simple_move(m, {3, 0, 0}, 0.02f);
    ASSERT_TRUE(physics->mover_grounded(m)) << "step " << i;
  }
}

TEST_F(MoverTest, MoversBlockEachOther) {
  MoverId a = mover({0, 1, 0});
  MoverId b = mover({3, 1, 0});
  for (int i = 0; i < 40; ++i) {
    // The gap closes by 0.2 m a round, from 3 m to the two radii, 0.8 m, in 11 rounds; the
    // remaining rounds press the movers together.
    physics->mover_move(a, {0.1f, 0, 0});
    physics->mover_move(b, {-0.1f, 0, 0});
  }
  float gap = physics->mover_position(b).x - physics->mover_position(a).x;
  EXPECT_GE(gap, 0.8f - 1e-3f);
  EXPECT_LE(gap, 0.8f + 0.1f);
}

TEST_F(MoverTest, PassesThroughTriggersAndOtherLayersItDoesNotMeet) {
  physics->layer_set_collides(0, 5, false);
  trigger_box({2, 1, 0}, {1, 4, 4}, 3);
  box({4, 1, 0}, {1, 4, 4}, 4, 5);
  MoverId m = mover({0, 1, 0});
  // One move crosses both boxes, and the exact end position shows that neither shortened it.
  MoverCollision hit = physics->mover_move(m, {6, 0, 0});
  EXPECT_FALSE(hit.sides);
  EXPECT_FLOAT_EQ(physics->mover_position(m).x, 6.0f);
}

}  // namespace
// A ray right after a move is answered from what the move asked the broadphase; whatever changes
// in between (a collider made, moved, switched off or destroyed) must still be seen.
TEST_F(MoverTest, ARayAfterAMoveSeesWhatChangedSinceTheMove) {
  struct Case {
    const char* change;
    bool hit;
  };
  const Case cases[] = {{"made", true}, {"moved in", true}, {"switched off", false}, {"destroyed", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // A new world per case, so no collider or remembered query carries over.
    physics = make_bullet_physics(log);
    floor();
    MoverId m = mover({0, kStandY, 0});
    ColliderId wall = std::string(c.change) == "made" ? ColliderId{} : box({0, 1, 1.2f}, {2, 2, 0.2f}, 7);
    if (std::string(c.change) == "moved in") physics->collider_set_pose(wall, {{20, 1, 1.2f}, {}});
    steps(2);
    // Moves only 2 mm, but this is the move whose broadphase answer the ray may reuse. No step may
    // come between it and the ray, or the case would no longer test that reuse.
    physics->mover_simple_move(m, {0, 0, 0.1f}, 0.02f);
    const std::string change = c.change;
    if (change == "made") wall = box({0, 1, 1.2f}, {2, 2, 0.2f}, 7);
    if (change == "moved in") physics->collider_set_pose(wall, {{0, 1, 1.2f}, {}});
    if (change == "switched off") physics->collider_set_enabled(wall, false);
    if (change == "destroyed") physics->collider_destroy(wall);
    // Starts 0.05 m beyond the capsule's surface and reaches about z = 1.45, past the wall's near
    // face at z = 1.1.
    auto hit = physics->ray_cast(physics->mover_position(m) + Vec3{0, 0.6f, 0.45f}, Vec3::forward(), 1.0f);
    EXPECT_EQ(hit.has_value(), c.hit);
    if (hit) {
      EXPECT_EQ(hit->user, 7u);
    }
  }
}

}  // namespace reef::test
