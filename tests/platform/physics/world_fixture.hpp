#pragma once
// A Bullet world with a captured log and helpers that build the usual scenery in one line each.
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/log.hpp"
#include "platform/physics/physics.hpp"

namespace reef::test {

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() {
    log.set_stderr(false);
    log.set_capture(true);
    physics = make_bullet_physics(log);
  }

  ColliderId box(Vec3 position, Vec3 size, uint64_t user = 0, int layer = 0, Quat rotation = {}) {
    ColliderDef def;
    def.shape = Shape::box(size);
    def.pose = {position, rotation};
    def.user = user;
    def.layer = layer;
    return physics->collider_create(def);
  }
  ColliderId trigger_box(Vec3 position, Vec3 size, uint64_t user) {
    ColliderDef def;
    def.shape = Shape::box(size);
    def.pose = {position, {}};
    def.trigger = true;
    def.user = user;
    return physics->collider_create(def);
  }
  // A 200 m square slab whose top is at y = 0.
  ColliderId floor() { return box({0, -0.5f, 0}, {200, 1, 200}, 1); }

  BodyId falling_box(Vec3 position, Vec3 size, uint64_t user, BodyDef def = {}) {
    return physics->body_create(box(position, size, user), def);
  }

  MoverId mover(Vec3 position, uint64_t user = 0, float radius = 0.4f, float height = 2.0f) {
    MoverDef def;
    def.position = position;
    def.radius = radius;
    def.height = height;
    def.user = user;
    return physics->mover_create(def);
  }

  // Centre of a standing 2 m mover whose feet are on y = 0 (with the skin gap under them).
  static constexpr float kStandY = 1.02f;

  void steps(int n) {
    for (int i = 0; i < n; ++i) physics->step(physics->settings().fixed_step);
  }

  Log log;
  std::unique_ptr<Physics> physics;
};

}  // namespace reef::test
