// Rigid bodies: gravity, force modes, rotation locks, drag, limits, kinematic bodies and read-back.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "world_fixture.hpp"

namespace reef::test {
namespace {

using BodyTest = WorldTest;

// Angular drag is zeroed as well, so expected spins need no decay factor.
BodyDef weightless(float mass = 1.0f) {
  BodyDef def;
  def.gravity = false;
  def.mass = mass;
  def.angular_drag = 0;
  return def;
}

TEST_F(BodyTest, GravityOffStaysPutAndGravityOnFalls) {
  // The two boxes stand 5 apart and never touch, so one world can test both cases.
  BodyId still = falling_box({0, 10, 0}, {1, 1, 1}, 1, weightless());
  BodyId fall = falling_box({5, 10, 0}, {1, 1, 1}, 2);
  steps(50);  // one second
  Pose p = physics->collider_pose(physics->body_collider(still));
  EXPECT_EQ(p.position, (Vec3{0, 10, 0}));
  EXPECT_NEAR(angle_between(p.rotation, Quat::identity()), 0.0f, 1e-4f);
  EXPECT_EQ(physics->body_velocity(still), Vec3{});
  // Semi-implicit Euler: after n steps of dt the fall is g * dt^2 * n (n + 1) / 2.
  float y = physics->collider_pose(physics->body_collider(fall)).position.y;
  // The fall is 9.81 * 0.0004 * 1275 = 5.003, so y ends near 4.997. The continuous formula gives
  // 4.905, which the tolerance of 1e-3 would reject.
  EXPECT_NEAR(y, 10 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
  EXPECT_NEAR(physics->body_velocity(fall).y, -9.81f, 1e-3f);
  // Turned off later, the body keeps its speed but stops gaining it.
  physics->body_set_gravity(fall, false);
  // Ten more steps with gravity would add about 1.96 to the speed, far outside the tolerance.
  steps(10);
  EXPECT_NEAR(physics->body_velocity(fall).y, -9.81f, 1e-3f);
  EXPECT_FALSE(physics->body_gravity(fall));
}

struct ModeCase {
  ForceMode mode;
  float expected_speed;  // after one step, for 10 units on a 2 kg body
};

const char* mode_text(ForceMode m) {
  // Indexed by the enum's value, so the names must stay in the order of ForceMode.
  const char* names[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
  return names[static_cast<int>(m)];
}
void PrintTo(const ModeCase& c, std::ostream* os) { *os << mode_text(c.mode); }
std::string mode_name(const ::testing::TestParamInfo<ModeCase>& info) { return mode_text(info.param.mode); }

class ForceModeTest : public WorldTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModeTest, EachModeScalesByMassAndTimeAsDocumented) {
  BodyId b = falling_box({0, 0, 0}, {1, 1, 1}, 1, weightless(2.0f));
  physics->body_add_force(b, {10, 0, 0}, GetParam().mode);
  physics->step(0.02f);
  EXPECT_NEAR(physics->body_velocity(b).x, GetParam().expected_speed, 1e-4f);
  // Nothing carries over to the next step.
  physics->step(0.02f);
  EXPECT_NEAR(physics->body_velocity(b).x, GetParam().expected_speed, 1e-4f);
}

// The four results are 0.1, 0.2, 5 and 10. They all differ, so a mode that forgets the mass or the
// time step, or is swapped with another, fails its own case.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ModeCase{ForceMode::Force, 10 / 2.0f * 0.02f},
                                           ModeCase{ForceMode::Acceleration, 10 * 0.02f},
                                           ModeCase{ForceMode::Impulse, 10 / 2.0f},
                                           ModeCase{ForceMode::VelocityChange, 10}),
                         mode_name);

TEST_F(BodyTest, BodySpaceForcesAndTorquesTurnWithTheBody) {
  ColliderDef def;
  def.shape = Shape::box({1, 1, 1});
  def.pose.rotation = Quat::euler(0, 90, 0);  // its forward is world +x
  BodyId b = physics->body_create(physics->collider_create(def), weightless());
  physics->body_add_force(b, {0, 0, 3}, ForceMode::VelocityChange, ForceSpace::Body);
  physics->body_add_torque(b, {0, 0, 2}, ForceMode::VelocityChange, ForceSpace::Body);
  // Read without a step: a velocity change has to act at once. The yaw of 90 degrees turns body +z
  // into world +x, so the push {0, 0, 3} arrives as {3, 0, 0}.
  Vec3 v = physics->body_velocity(b), w = physics->body_angular_velocity(b);
  EXPECT_NEAR(v.x, 3, 1e-5f);
  EXPECT_NEAR(v.z, 0, 1e-5f);
  EXPECT_NEAR(w.x, 2, 1e-5f);
}

TEST_F(BodyTest, AccelerationTorqueIgnoresInertiaAndSpinIsCapped) {
  // A long box of 50 kg has a large inertia about y, so a torque wrongly divided by it would fall
  // far short of the expected 0.06.
  BodyId b = falling_box({0, 0, 0}, {4, 1, 1}, 1, weightless(50));
  physics->body_add_torque(b, {0, 3, 0}, ForceMode::Acceleration);
  physics->step(0.02f);
  EXPECT_NEAR(physics->body_angular_velocity(b).y, 3 * 0.02f, 1e-4f);
  physics->body_set_max_angular_speed(b, 2);
  physics->body_set_angular_velocity(b, {0, 100, 0});
  // The cap already applies when the velocity is set: 100 reads back as 2 before any step.
  EXPECT_NEAR(physics->body_angular_velocity(b).y, 2, 1e-4f);
  for (int i = 0; i < 20; ++i) {
    physics->body_add_torque(b, {0, 1000, 0});
    physics->step(0.02f);
  }
  // The whole length is checked, since the cap limits the total spin and not each axis by itself.
  EXPECT_LE(physics->body_angular_velocity(b).length(), 2 + 1e-4f);
}

// A zero free_axis means that the body may not turn at all.
struct LockCase {
  RotationLock locks;
  Vec3 torque;
  Vec3 free_axis;  // the only axis it may turn about
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << "locks " << static_cast<int>(c.locks); }

std::string lock_name(const ::testing::TestParamInfo<LockCase>& info) {
  // Picked by the row's position, so these names must follow the order of the cases in the suite
  // below.
  const char* names[] = {"All", "XZ", "Y"};
  return names[info.index];
}

class RotationLockTest : public WorldTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(RotationLockTest, FrozenAxesDoNotTurnUnderTorque) {
  BodyDef def = weightless();
  def.freeze_rotation = GetParam().locks;
  // Three unequal sides give each axis its own inertia, a harder case for the locks than a cube.
  BodyId b = falling_box({0, 0, 0}, {1, 2, 3}, 1, def);
  for (int i = 0; i < 50; ++i) {
    physics->body_add_torque(b, GetParam().torque);
    physics->body_add_torque(b, GetParam().torque, ForceMode::Impulse);
    physics->step(0.02f);
  }
  Vec3 w = physics->body_angular_velocity(b);
  // Takes away the part of w along the free axis. For w = {0, 4, 0} and axis {0, 1, 0} the dot
  // product is 4 and nothing remains. With a zero axis nothing is taken away, so all spin counts
  // as forbidden.
  Vec3 off_axis = w - GetParam().free_axis * dot(w, GetParam().free_axis);
  EXPECT_LT(off_axis.length(), 1e-5f);
  Quat q = physics->collider_pose(physics->body_collider(b)).rotation;
  if (GetParam().free_axis == Vec3{}) {
    EXPECT_LT(angle_between(q, Quat::identity()), 1e-3f);
  } else {
    // Whatever it turned, it turned about the free axis.
    EXPECT_GT(std::fabs(dot(Vec3{q.x, q.y, q.z}.normalized(), GetParam().free_axis)), 0.9999f);
  }
}

// The Y row has torque about y only. X and z are free there, so a torque about them would rightly
// turn the body and hide what the lock does.
INSTANTIATE_TEST_SUITE_P(Locks, RotationLockTest,
                         ::testing::Values(LockCase{RotationLock::All, {3, 5, 7}, {}},
                                           LockCase{RotationLock::X | RotationLock::Z, {3, 5, 7}, {0, 1, 0}},
                                           LockCase{RotationLock::Y, {0, 5, 0}, {}}),
                         lock_name);

TEST_F(BodyTest, DragSlowsByTheDocumentedFactor) {
  BodyDef def = weightless();
  def.drag = 2;
  def.angular_drag = 1;
  def.velocity = {10, 0, 0};
  def.angular_velocity = {0, 4, 0};
  BodyId b = falling_box({0, 0, 0}, {1, 1, 1}, 1, def);
  steps(10);
  // Each step divides the speed by 1 + drag * dt: 10 / 1.04^10 is about 6.756, and the spin, 4 /
  // 1.02^10, about 3.281.
  EXPECT_NEAR(physics->body_velocity(b).x, 10 * std::pow(1 / (1 + 2 * 0.02f), 10), 1e-3f);
  EXPECT_NEAR(physics->body_angular_velocity(b).y, 4 * std::pow(1 / (1 + 1 * 0.02f), 10), 1e-3f);
}

TEST_F(BodyTest, KinematicBodiesFollowTheirOwnerAndPushDynamicOnes) {
  BodyDef kinematic;
  kinematic.kinematic = true;
  BodyId pusher = falling_box({0, 0, 0}, {1, 1, 1}, 1, kinematic);
  BodyId pushed = falling_box({1.5f, 0, 0}, {1, 1, 1}, 2, weightless());
  physics->body_add_force(pusher, {100, 0, 0}, ForceMode::VelocityChange);
  // A kinematic body ignores forces, even a direct velocity change.
  EXPECT_EQ(physics->body_velocity(pusher), Vec3{});
  for (int i = 1; i <= 50; ++i) {
    // The pose is set before each step, 0.04 at a time or 2 units per second, so that the solver
    // meets a moving body and not one jump of 2 units.
    physics->collider_set_pose(physics->body_collider(pusher), {{i * 0.04f, 0, 0}, {}});
    physics->step(0.02f);
  }
  EXPECT_NEAR(physics->collider_pose(physics->body_collider(pusher)).position.x, 2.0f, 1e-5f);
  // The pusher stops at x = 2 and the boxes are 1 wide, so a clean push leaves the other at 3 or
  // beyond; 2.9 allows for slight overlap.
  EXPECT_GT(physics->collider_pose(physics->body_collider(pushed)).position.x, 2.9f);
  // Made dynamic, it falls under gravity like any other body.
  physics->body_set_kinematic(pusher, false);
  steps(10);
  EXPECT_LT(physics->body_velocity(pusher).y, -1.0f);
}

TEST_F(BodyTest, PoseReadsBackThroughTheCentreOffsetAndSurvivesTheBodyRemoval) {
  floor();
  ColliderDef def;
  def.shape = Shape::sphere(0.5f);
  def.pose.position = {0, 3, 0};
  def.center = {0, 0.5f, 0};  // the owner's origin is at the sphere's bottom
  ColliderId c = physics->collider_create(def);
  BodyId b = physics->body_create(c, {});
  steps(150);
  // The sphere comes to rest with its middle at 0.5. Less the offset of 0.5 the owner's origin
  // reads 0, so the offset must be removed again on reading.
  EXPECT_NEAR(physics->collider_pose(c).position.y, 0.0f, 0.02f);
  physics->body_destroy(b);
  EXPECT_FALSE(physics->body_valid(b));
  EXPECT_TRUE(physics->collider_valid(c));
  // The collider must stay where the body left it, not return to its starting height of 3.
  EXPECT_NEAR(physics->collider_pose(c).position.y, 0.0f, 0.02f);
  auto hit = physics->ray_cast({0, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, c);
  // The ray meets the top of the sphere, at 0.5 + 0.5 = 1, which shows that queries follow the
  // settled pose too.
  EXPECT_NEAR(hit->point.y, 1.0f, 0.02f);
}

TEST_F(BodyTest, AMovedColliderWakesTheBodyRestingOnIt) {
  ColliderId shelf = box({0, 0, 0}, {4, 1, 4}, 1);
  BodyId b = falling_box({0, 1.0f, 0}, {1, 1, 1}, 2);
  steps(200);
  // Asserted first, because a body still awake would fall anyway and prove nothing about waking.
  ASSERT_TRUE(physics->body_sleeping(b));
  physics->collider_set_pose(shelf, {{0, -3, 0}, {}});
  steps(60);
  // The shelf's top is now at -2.5, so a woken box comes to rest near -2, while one left asleep
  // would hang at 1.
  EXPECT_LT(physics->collider_pose(physics->body_collider(b)).position.y, -1.0f);
}

}  // namespace
}  // namespace reef::test
