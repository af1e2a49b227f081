// The null twin: everything is kept, nothing touches.
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/log.hpp"
#include "platform/physics/physics.hpp"

namespace reef::test {
namespace {

// Runs the null implementation through colliders, queries, a mover and a body in one world. Moves
// take their full offset and falling still lowers the mover, but no query, contact or landing
// comes from the wall.
TEST(NullPhysicsTest, KeepsValuesButNothingTouches) {
  Log log;
  log.set_stderr(false);
  log.set_capture(true);
  auto physics = make_null_physics(log);
  ColliderDef wall;
  wall.shape = Shape::box({1, 10, 10});
  wall.pose.position = {2, 0, 0};
  wall.user = 4;
  ColliderId w = physics->collider_create(wall);
  EXPECT_EQ(physics->collider_user(w), 4u);
  EXPECT_FALSE(physics->ray_cast({0, 0, 0}, {1, 0, 0}));
  std::vector<ColliderId> found;
  physics->capsule_overlap({2, 0, 0}, {2, 1, 0}, 1, found);
  EXPECT_TRUE(found.empty());

  MoverId m = physics->mover_create({});
  // The wall spans x = 1.5 to 2.5, right across this path, yet the whole 5 m is taken.
  physics->mover_move(m, {5, 0, 0});
  EXPECT_EQ(physics->mover_position(m), (Vec3{5, 0, 0}));
  physics->mover_simple_move(m, {1, 0, 0}, 0.5f);
  EXPECT_NEAR(physics->mover_position(m).x, 5.5f, 1e-6f);
  EXPECT_LT(physics->mover_position(m).y, 0.0f);
  EXPECT_FALSE(physics->mover_grounded(m));

  BodyDef def;
  def.velocity = {1, 2, 3};
  BodyId b = physics->body_create(w, def);
  physics->step(0.02f);
  // Neither the body's velocity nor gravity changes anything here: the step leaves pose and
  // velocity exactly as given.
  EXPECT_EQ(physics->collider_pose(w).position, (Vec3{2, 0, 0}));
  EXPECT_EQ(physics->body_velocity(b), (Vec3{1, 2, 3}));
  EXPECT_TRUE(physics->events().empty());
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace reef::test
