// Ray casts, line casts and capsule overlaps: what they see, and what they report.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "world_fixture.hpp"

namespace reef::test {
namespace {

using QueryTest = WorldTest;

// The direction has length 2 on purpose: the distance must still come back in metres, 4.5 to the
// near face, not in multiples of the direction.
TEST_F(QueryTest, RayReportsTheFirstOfTwoHits) {
  ColliderId near = box({5, 0, 0}, {1, 1, 1}, 11);
  box({10, 0, 0}, {1, 1, 1}, 12);
  auto hit = physics->ray_cast({0, 0, 0}, {2, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near);
  EXPECT_EQ(hit->user, 11u);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit->point.x, 4.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-5f);
}

TEST_F(QueryTest, RayHonoursTheLayerMaskAndTheTriggerOption) {
  box({5, 0, 0}, {1, 1, 1}, 11, 3);
  trigger_box({7, 0, 0}, {1, 1, 1}, 12);
  box({10, 0, 0}, {1, 1, 1}, 13, 4);
  struct Case {
    QueryFilter filter;
    // Zero stands for no hit, so no box in this test may use 0 as its user value.
    uint64_t expect_user;
  };
  QueryFilter all;
  QueryFilter skip_three;
  skip_three.mask = ~layer_bit(3);
  QueryFilter triggers = skip_three;
  triggers.hit_triggers = true;
  QueryFilter only_five;
  only_five.mask = layer_bit(5);
  // The default filter stops at 11. Without layer 3 the ray passes the trigger and reaches 13,
  // with triggers on it stops at 12, and nothing lies on layer 5.
  for (const Case& c : {Case{all, 11}, Case{skip_three, 13}, Case{triggers, 12}, Case{only_five, 0}}) {
    auto hit = physics->ray_cast({0, 0, 0}, {1, 0, 0}, kUnlimited, c.filter);
    if (c.expect_user == 0) {
      EXPECT_FALSE(hit) << "mask " << c.filter.mask;
    } else {
      ASSERT_TRUE(hit) << "mask " << c.filter.mask;
      EXPECT_EQ(hit->user, c.expect_user);
    }
  }
}

TEST_F(QueryTest, RaySeesEveryShapeKindAtItsSurface) {
  std::vector<Vec3> vertices{{20, -5, -5}, {20, 5, -5}, {20, 5, 5}, {20, -5, 5}};
  std::vector<uint32_t> indices{0, 1, 2, 0, 2, 3};
  struct Case {
    Shape shape;
    Quat rotation;
    float surface;  // where the ray along +x from the origin should meet it
  };
  // Each surface is 20 less the shape's reach along x: radius 1, half the capsule's full height of
  // 3, or half the diagonal of the turned box, about 1.414.
  const Case cases[] = {
      {Shape::sphere(1), {}, 19},
      {Shape::capsule(0.5f, 3), Quat::euler(0, 0, 90), 18.5f},  // lying along x: the cap meets the ray
      {Shape::box({2, 2, 2}), Quat::euler(0, 45, 0), 20 - std::sqrt(2.0f)},
      {Shape::mesh(vertices, indices), {}, 20},
  };
  for (const Case& c : cases) {
    ColliderDef def;
    def.shape = c.shape;
    // The mesh vertices already lie at x = 20, so its pose stays at the origin.
    def.pose = {c.shape.kind == ShapeKind::Mesh ? Vec3{} : Vec3{20, 0, 0}, c.rotation};
    ColliderId id = physics->collider_create(def);
    auto hit = physics->ray_cast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit) << "shape " << static_cast<int>(c.shape.kind);
    EXPECT_NEAR(hit->distance, c.surface, 1e-3f) << "shape " << static_cast<int>(c.shape.kind);
    // The turned box is met at its edge, where a side's normal has x of about -0.707, so the limit
    // sits just short of that.
    EXPECT_LT(hit->normal.x, -0.7f) << "shape " << static_cast<int>(c.shape.kind);
    // Meshes are two-sided: from behind, the face still stops the ray and faces it.
    auto back = physics->ray_cast({40, 0, 0}, {-1, 0, 0});
    ASSERT_TRUE(back);
    EXPECT_GT(back->normal.x, 0.7f);
    // Without this the next case's rays would also meet this shape.
    physics->collider_destroy(id);
  }
}

TEST_F(QueryTest, RayIgnoresWhatItStartsInsideAndWhatTheFilterSkips) {
  ColliderId around = box({0, 0, 0}, {4, 4, 4}, 1);
  ColliderId mid = box({5, 0, 0}, {1, 1, 1}, 2);
  box({8, 0, 0}, {1, 1, 1}, 3);
  auto hit = physics->ray_cast({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, mid);
  QueryFilter skip_mid;
  skip_mid.ignore = mid;
  hit = physics->ray_cast({0, 0, 0}, {1, 0, 0}, kUnlimited, skip_mid);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, 3u);
  // From outside, the surrounding box is the first thing hit.
  hit = physics->ray_cast({-10, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, around);
}

TEST_F(QueryTest, UnlimitedRaysReachFarAndLimitedOnesStopShort) {
  box({3000, 0, 0}, {1, 1, 1}, 9);
  auto far = physics->ray_cast({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(far);
  EXPECT_NEAR(far->distance, 2999.5f, 0.01f);
  EXPECT_FALSE(physics->ray_cast({0, 0, 0}, {1, 0, 0}, 2000));
  EXPECT_FALSE(physics->ray_cast({0, 0, 0}, {-1, 0, 0}));
  // Ends 0.5 m short of the near face at 2999.5; the next cast ends at the box's centre and so
  // hits.
  EXPECT_FALSE(physics->line_cast({0, 0, 0}, {2999, 0, 0}));
  auto line = physics->line_cast({0, 0, 0}, {3000, 0, 0});
  ASSERT_TRUE(line);
  EXPECT_EQ(line->user, 9u);
}

TEST_F(QueryTest, RaysHitMoversAndSimulatedBodiesWhereTheyAreNow) {
  MoverId m = mover({5, 0, 0}, 21);
  // No step follows the move, so the ray must see the new place at once: 5 less the 0.4 radius
  // gives 4.6, and the old place is empty.
  physics->mover_move(m, {0, 0, 3});
  auto hit = physics->ray_cast({0, 0, 3}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, 21u);
  EXPECT_NEAR(hit->distance, 4.6f, 1e-3f);
  EXPECT_FALSE(physics->ray_cast({0, 0, 0}, {1, 0, 0}));

  // Added only now because its top is at y = 0, the height of the rays above and of the mover's
  // centre.
  floor();
  BodyId b = falling_box({-5, 3, 0}, {1, 1, 1}, 22);
  steps(150);
  hit = physics->ray_cast({-5, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, physics->body_collider(b));
  EXPECT_NEAR(hit->point.y, 1.0f, 0.02f);
}

TEST_F(QueryTest, CapsuleOverlapSeesWhatItTouches) {
  ColliderId a = box({0, 0, 0}, {1, 1, 1}, 1);
  ColliderId b = box({3, 0, 0}, {1, 1, 1}, 2, 6);
  ColliderId t = trigger_box({0, 3, 0}, {1, 1, 1}, 3);
  box({10, 0, 0}, {1, 1, 1}, 4);
  MoverId m = mover({0, 0, 3}, 5);
  std::vector<ColliderId> found;
  // Beside both boxes, 1 from their faces, and 1.5 from the mover's axis.
  physics->capsule_overlap({0, 0, 1.5f}, {3, 0, 1.5f}, 1.2f, found);
  EXPECT_EQ(found, (std::vector<ColliderId>{a, b, physics->mover_collider(m)}));
  QueryFilter no_six;
  no_six.mask = ~layer_bit(6);
  physics->capsule_overlap({0, 0, 0}, {3, 0, 0}, 0.1f, found, no_six);
  EXPECT_EQ(found, (std::vector<ColliderId>{a}));
  // Runs from inside the first box up to the trigger's centre, so only the filter decides whether
  // the trigger is listed.
  physics->capsule_overlap({0, 0, 0}, {0, 3, 0}, 0.1f, found);
  EXPECT_EQ(found, (std::vector<ColliderId>{a}));
  QueryFilter triggers;
  triggers.hit_triggers = true;
  physics->capsule_overlap({0, 0, 0}, {0, 3, 0}, 0.1f, found, triggers);
  EXPECT_EQ(found, (std::vector<ColliderId>{a, t}));
  // The capsule's lowest point is y = 4.5, a metre above the trigger's top.
  physics->capsule_overlap({0, 5, 0}, {0, 8, 0}, 0.5f, found);
  EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace reef::test
