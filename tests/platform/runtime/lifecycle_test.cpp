// The order of steps a component sees, and what destruction and deactivation do to handles,
// delayed calls and sequences.
#include <gtest/gtest.h>

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

using namespace reef;

namespace {

struct Journal {
  std::vector<std::string> lines;
};

class Recorder : public Component {
 public:
  std::string label = "r";
  void on_create() override { note("create"); }
  void on_enable() override { note("enable"); }
  void on_disable() override { note("disable"); }
  void on_start() override { note("start"); }
  void on_update() override { ++updates; }
  void on_destroy() override { note("destroy"); }
  void note(const std::string& what) { runtime().class_state<Journal>().lines.push_back(label + ":" + what); }
  int updates = 0;
};
REEF_COMPONENT(Recorder) { t.field("label", &Recorder::label); }

class Thrower : public Component {
 public:
  void on_update() override { throw std::runtime_error("boom"); }
};
REEF_COMPONENT(Thrower) {}

std::vector<std::string>& journal(Runtime& rt) { return rt.class_state<Journal>().lines; }

struct LifecycleTest : ::testing::Test {
  Runtime rt;
  void SetUp() override {
    rt.log().set_capture(true);
    rt.log().set_stderr(false);
  }
};

TEST_F(LifecycleTest, StepsComeInOrderAndStartPrecedesFirstUpdate) {
  auto& o = rt.create_object("A");
  auto* r = o.add_component<Recorder>();
  EXPECT_EQ(journal(rt), (std::vector<std::string>{"r:create", "r:enable"}));
  rt.frame();
  EXPECT_EQ(journal(rt).back(), "r:start");
  EXPECT_EQ(r->updates, 1);
  o.set_active(false);
  o.set_active(true);
  rt.destroy(o);
  EXPECT_EQ(r->updates, 1);
  rt.frame();
  EXPECT_EQ(journal(rt), (std::vector<std::string>{"r:create", "r:enable", "r:start", "r:disable", "r:enable",
                                                   "r:disable", "r:destroy"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
  auto& parent = rt.create_object("P");
  parent.set_active(false);
  auto& child = rt.create_object("C", &parent);
  auto* r = child.add_component<Recorder>();
  rt.frame();
  EXPECT_TRUE(journal(rt).empty());
  EXPECT_FALSE(child.active_in_hierarchy());
  parent.set_active(true);
  EXPECT_EQ(journal(rt), (std::vector<std::string>{"r:create", "r:enable"}));
  r->set_enabled(false);
  rt.frame();
  EXPECT_EQ(r->updates, 0);
  EXPECT_EQ(journal(rt).back(), "r:disable");
}

TEST_F(LifecycleTest, HandlesReadAbsentOnceTheTargetIsDestroyed) {
  auto& o = rt.create_object("A");
  Ref<Recorder> comp(o.add_component<Recorder>());
  ObjectRef obj(&o);
  rt.destroy(o);
  EXPECT_TRUE(comp && obj);  // destruction waits for the end of the frame
  rt.frame();
  EXPECT_FALSE(comp);
  EXPECT_FALSE(obj);
  // A new object in the same slot is not the old one.
  auto& again = rt.create_object("B");
  again.add_component<Recorder>();
  EXPECT_FALSE(comp);
  EXPECT_FALSE(obj);
#ifndef NDEBUG
  EXPECT_DEATH(static_cast<void>(comp->label.size()), "absent Ref");
#endif
}

// A raw pointer never becomes a handle unnoticed: the conversion is spelled out.
static_assert(!std::is_convertible_v<Component*, Ref<Component>>);
static_assert(std::is_constructible_v<Ref<Component>, Component*>);

TEST_F(LifecycleTest, DelayedDestructionAndPersistentObjectsSurviveUnload) {
  auto& keep = rt.create_object("Keep");
  auto& child = rt.create_object("Child", &keep);
  rt.dont_destroy_on_load(child);
  auto& gone = rt.create_object("Gone");
  ObjectRef keep_ref(&keep), gone_ref(&gone);
  rt.unload_scene();
  EXPECT_TRUE(keep_ref);
  EXPECT_FALSE(gone_ref);
  rt.destroy(keep, 0.5f);
  rt.run_seconds(0.4);
  EXPECT_TRUE(keep_ref);
  rt.run_seconds(0.2);
  EXPECT_FALSE(keep_ref);
}

TEST_F(LifecycleTest, AnExceptionIsLoggedWithPathAndTypeAndTheFrameGoesOn) {
  auto& parent = rt.create_object("Level");
  auto& o = rt.create_object("Enemy", &parent);
  o.add_component<Thrower>();
  auto* r = rt.create_object("After").add_component<Recorder>();
  rt.run_frames(3);
  EXPECT_EQ(r->updates, 3);
  EXPECT_EQ(rt.log().count(LogLevel::Error), 3);
  EXPECT_TRUE(rt.log().contains("per-frame step of Thrower on \"Level/Enemy\" threw: boom"));
}

TEST_F(LifecycleTest, FindByNamePathAndTagSkipsInactive) {
  auto& a = rt.create_object("A");
  auto& b = rt.create_object("B", &a);
  b.set_tag("Player");
  auto& c = rt.create_object("C", &b);
  EXPECT_EQ(rt.find("C"), &c);
  EXPECT_EQ(rt.find("A/B/C"), &c);
  EXPECT_EQ(rt.find_with_tag("Player"), &b);
  b.set_active(false);
  EXPECT_EQ(rt.find("C"), nullptr);
  EXPECT_EQ(rt.find_with_tag("Player"), nullptr);
  b.set_active(true);
  auto subtree = a.transform().active_subtree();
  ASSERT_EQ(subtree.size(), 3u);
  EXPECT_EQ(&subtree[0]->object(), &a);
  EXPECT_EQ(&subtree[2]->object(), &c);
}

TEST_F(LifecycleTest, ChildFollowsParentTransform) {
  auto& p = rt.create_object("P");
  auto& c = rt.create_object("C", &p);
  c.transform().set_local_position({0, 0, 1});
  p.transform().set_position({1, 0, 0});
  p.transform().set_rotation(Quat::euler(0, 90, 0));
  Vec3 w = c.transform().position();
  EXPECT_NEAR(w.x, 2, 1e-5);
  EXPECT_NEAR(w.z, 0, 1e-5);
  c.set_parent(nullptr);
  EXPECT_NEAR(c.transform().position().x, 2, 1e-5);
  EXPECT_NEAR(c.transform().euler_angles().y, 90, 1e-3);
}

}  // namespace
