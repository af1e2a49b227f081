// Bad input and stale ids, on both backends: refused with an error line naming the fault, never a
// crash, and never a valid id for a refused thing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/physics/physics.hpp"

namespace reef::test {
namespace {

// Every ordered comparison with NaN is false, so a check written as "size <= 0" would let it
// through. That is why NaN gets cases of its own beside zero and negative values.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One isfinite on the sum covers all seven components: a NaN or an infinity in any of them carries
// through the additions, and opposite infinities add up to NaN.
bool is_finite_pose(const Pose& p) {
  return std::isfinite(p.position.x + p.position.y + p.position.z + p.rotation.x + p.rotation.y +
                       p.rotation.z + p.rotation.w);
}

// Holds a factory rather than a world, so that each test can build a fresh one against its own
// log.
struct Backend {
  const char* name;
  std::unique_ptr<Physics> (*make)(Log&, const PhysicsSettings&);
};

// GoogleTest finds this by argument-dependent lookup and shows the backend's name in failures
// instead of raw bytes.
void PrintTo(const Backend& b, std::ostream* os) { *os << b.name; }

class BadInputTest : public ::testing::TestWithParam<Backend> {
 protected:
  BadInputTest() {
    // The errors are expected here, so they are kept off stderr and captured for contains() and
    // count().
    log.set_stderr(false);
    log.set_capture(true);
    physics = GetParam().make(log, {});
  }
  ColliderId a_box() {
    ColliderDef def;
    return physics->collider_create(def);
  }
  // Declared before physics, which is made with a reference to it, so it is destroyed after
  // physics.
  Log log;
  std::unique_ptr<Physics> physics;
};

// One fault per row: spoil damages a default ColliderDef, which is accepted as it stands, so the
// refusal can only come from that change.
struct BadCollider {
  const char* what;
  std::function<void(ColliderDef&)> spoil;
  const char* message;
};

TEST_P(BadInputTest, DegenerateCollidersAreRefused) {
  // Static, so that the captureless lambdas below can name them. kFlat has three points on one
  // line, hence a triangle of zero area; kPastEnd uses index 3 where three vertices allow 0 to 2;
  // kTwo has too few indices for a triangle.
  static const std::vector<Vec3> kFlat{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  static const std::vector<Vec3> kTriangle{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  static const std::vector<uint32_t> kOne{0, 1, 2}, kPastEnd{0, 1, 3}, kTwo{0, 1};
  const BadCollider cases[] = {
      {"zero box",
       [](ColliderDef& d) {
         d.shape = Shape::box({1, 0, 1});
       },
       "box size must be positive"},
      {"negative box",
       [](ColliderDef& d) {
         d.shape = Shape::box({-1, 1, 1});
       },
       "box size must be positive"},
      {"NaN box",
       [](ColliderDef& d) {
         d.shape = Shape::box({kNaN, 1, 1});
       },
       "box size must be positive"},
      {"zero sphere", [](ColliderDef& d) { d.shape = Shape::sphere(0); }, "sphere radius"},
      {"flat capsule", [](ColliderDef& d) { d.shape = Shape::capsule(0.5f, 0); },
       "capsule radius and height"},
      {"empty mesh", [](ColliderDef& d) { d.shape = Shape::mesh({}, {}); }, "no vertices or no indices"},
      {"ragged mesh", [](ColliderDef& d) { d.shape = Shape::mesh(kTriangle, kTwo); }, "not a multiple of 3"},
      {"index past end", [](ColliderDef& d) { d.shape = Shape::mesh(kTriangle, kPastEnd); }, "past the 3"},
      {"no area", [](ColliderDef& d) { d.shape = Shape::mesh(kFlat, kOne); }, "no triangle with an area"},
      {"NaN position", [](ColliderDef& d) { d.pose.position.y = kNaN; }, "pose position"},
      {"zero rotation",
       [](ColliderDef& d) {
         d.pose.rotation = {0, 0, 0, 0};
       },
       "pose rotation"},
      {"infinite centre", [](ColliderDef& d) { d.center.x = INFINITY; }, "center"},
      {"layer 32", [](ColliderDef& d) { d.layer = 32; }, "layer 32 is outside"},
  };
  for (const BadCollider& c : cases) {
    // Without this, a message left by an earlier row could satisfy the checks of this one.
    log.clear_captured();
    ColliderDef def;
    c.spoil(def);
    ColliderId id = physics->collider_create(def);
    // A value-initialized id is what a refused create returns, and it must never read as valid.
    EXPECT_EQ(id, ColliderId{}) << c.what;
    EXPECT_FALSE(physics->collider_valid(id)) << c.what;
    EXPECT_TRUE(log.contains(c.message)) << c.what;
    EXPECT_TRUE(log.contains("collider_create refused")) << c.what;
  }
}

TEST_P(BadInputTest, BadBodiesAndMoversAreRefused) {
  ColliderId c = a_box();
  BodyDef weightless;
  weightless.mass = 0;
  EXPECT_EQ(physics->body_create(c, weightless), BodyId{});
  EXPECT_TRUE(log.contains("mass must be positive"));
  BodyDef wild;
  wild.velocity.x = kNaN;
  EXPECT_EQ(physics->body_create(c, wild), BodyId{});
  // The same collider takes a good body after two refusals, so a refused create must not leave it
  // marked as occupied.
  BodyId b = physics->body_create(c, {});
  ASSERT_TRUE(physics->body_valid(b));
  EXPECT_EQ(physics->body_create(c, {}), BodyId{}) << "one body per collider";

  MoverDef thin;
  thin.radius = 0;
  EXPECT_EQ(physics->mover_create(thin), MoverId{});
  MoverDef cliff;
  cliff.slope_limit = 120;
  EXPECT_EQ(physics->mover_create(cliff), MoverId{});
  EXPECT_TRUE(log.contains("slope limit must be within 0..90"));
  MoverId m = physics->mover_create({});
  ASSERT_TRUE(physics->mover_valid(m));
  // A mover owns its collider, and a body may not be attached to it.
  EXPECT_EQ(physics->body_create(physics->mover_collider(m), {}), BodyId{});
}

TEST_P(BadInputTest, NaNUpdatesAreRefusedAndChangeNothing) {
  ColliderId c = a_box();
  // A valid pose that differs from the default goes in first, so that "unchanged" can be told from
  // "reset to zero".
  physics->collider_set_pose(c, {{1, 2, 3}, {}});
  physics->collider_set_pose(c, {{kNaN, 0, 0}, {}});
  EXPECT_EQ(physics->collider_pose(c).position, (Vec3{1, 2, 3}));
  EXPECT_TRUE(log.contains("collider_set_pose refused"));
  MoverId m = physics->mover_create({});
  physics->mover_move(m, {kNaN, 0, 0});
  physics->mover_set_position(m, {0, INFINITY, 0});
  EXPECT_EQ(physics->mover_position(m), Vec3{});
  BodyId b = physics->body_create(a_box(), {});
  physics->body_set_velocity(b, {kNaN, 0, 0});
  physics->body_add_force(b, {0, kNaN, 0});
  physics->body_set_drag(b, -1);
  // A normal step after the refused updates would spread any NaN that had reached the body into
  // its pose.
  physics->step(0.02f);
  EXPECT_TRUE(is_finite_pose(physics->collider_pose(physics->body_collider(b))));
  physics->step(0);
  physics->step(kNaN);
  EXPECT_TRUE(log.contains("step refused"));
  EXPECT_FALSE(physics->ray_cast({}, {0, 0, 0}));
  // Filled beforehand on purpose: a refused query must still clear the caller's vector, or old
  // results would pass for hits.
  std::vector<ColliderId> found{c};
  physics->capsule_overlap({}, {}, -1, found);
  EXPECT_TRUE(found.empty());
  // Ten calls above carry a NaN, infinite, zero or negative argument, and at least eight of them
  // must log an error.
  EXPECT_GE(log.count(LogLevel::Error), 8);
}

TEST_P(BadInputTest, IdsReadInvalidOnceTheirTargetIsGoneEvenWhenTheSlotIsReused) {
  ColliderId first = a_box();
  BodyId body = physics->body_create(first, {});
  // Destroying a collider takes its body along, so both ids go stale from this one call.
  physics->collider_destroy(first);
  EXPECT_FALSE(physics->collider_valid(first));
  EXPECT_FALSE(physics->body_valid(body));
  ColliderId second = a_box();
  // The slot number is the same but the ids differ, so code must compare whole ids and never the
  // index alone.
  EXPECT_EQ(second.index, first.index);
  EXPECT_NE(second, first);
  BodyId again = physics->body_create(second, {});
  EXPECT_FALSE(physics->body_valid(body));
  physics->body_destroy(again);
  EXPECT_FALSE(physics->body_valid(again));
  // The same rule for bodies, this time with the collider staying alive between the two.
  BodyId third = physics->body_create(second, {});
  EXPECT_NE(third, again);
  EXPECT_TRUE(physics->body_valid(third));
  MoverId m = physics->mover_create({});
  physics->mover_destroy(m);
  EXPECT_FALSE(physics->mover_valid(m));

  // Calls through stale ids are refused out loud; getters give zero values.
  log.clear_captured();
  physics->collider_set_pose(first, {});
  physics->body_add_force(body, {1, 0, 0});
  physics->mover_move(m, {1, 0, 0});
  physics->collider_destroy(first);
  // Four stale calls give exactly four errors, one each; the log was cleared just before so that
  // earlier lines do not count.
  EXPECT_EQ(log.count(LogLevel::Error), 4);
  EXPECT_TRUE(log.contains("no such collider"));
  EXPECT_TRUE(log.contains("no such body"));
  EXPECT_TRUE(log.contains("no such mover"));
  EXPECT_EQ(physics->collider_user(first), 0u);
  EXPECT_EQ(physics->body_velocity(body), Vec3{});
}

TEST_P(BadInputTest, LayerNamesAreUniqueAndFoundAgain) {
  EXPECT_EQ(physics->layer_name(0), "Default");
  EXPECT_TRUE(physics->layer_set_name(8, "Enemy"));
  EXPECT_EQ(physics->layer_from_name("Enemy"), 8);
  EXPECT_FALSE(physics->layer_set_name(9, "Enemy"));
  // Layers run from 0 to 31, so 40 is refused, just as a name already taken is.
  EXPECT_FALSE(physics->layer_set_name(40, "Far"));
  EXPECT_EQ(physics->layer_from_name("Nothing"), -1);
  physics->layer_set_collides(8, 3, false);
  // Set as (8, 3) and read as (3, 8): the matrix is symmetric, and one call changes both
  // directions. The mask of layer 8 then has every bit but that of layer 3.
  EXPECT_FALSE(physics->layer_collides(3, 8));
  EXPECT_EQ(physics->layer_collision_mask(8), ~layer_bit(3));
}

// Runs each test once per backend, with the backend's name as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Backends, BadInputTest,
                         ::testing::Values(Backend{"Bullet", make_bullet_physics},
                                           Backend{"Null", make_null_physics}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reef::test
