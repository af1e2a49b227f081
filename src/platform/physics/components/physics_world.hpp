#pragma once
// The physics service in the frame: colliders, bodies and movers of scene objects are kept in
// step with their transforms, the world is stepped at each physics step, bodies move their
// objects, and trigger and collision contacts reach the components of both objects.
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/physics.hpp"
#include "platform/runtime/handle.hpp"
#include "platform/runtime/system.hpp"

namespace reef {

class Collider;
class Rigidbody;

// A component's tag in the physics service, and back.
uint64_t physics_user_of(const Component& c);
Component* component_of_physics_user(Runtime& rt, uint64_t user);

class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(std::unique_ptr<Physics> physics) : physics_(std::move(physics)) {}
  Physics& physics() { return *physics_; }

  void add(Collider& c);
  void add(Rigidbody& b);

  void simulate(Runtime& rt, float dt) override;

 private:
  std::unique_ptr<Physics> physics_;
  std::vector<Ref<Collider>> colliders_;
  std::vector<Ref<Rigidbody>> bodies_;
};

// The running game's physics world, or null when it has none.
PhysicsWorld* physics_world(Runtime& rt);
// The physics service a component's calls go to, or null.
Physics* physics_of(const Component& c);

// --- Queries, in scene terms ---------------------------------------------------------------------

struct RaycastHit {
  Ref<Component> collider;  // a Collider or a CharacterController
  ObjectRef object;
  Vec3 point{};
  Vec3 normal{};
  float distance = 0;
};

// The first collider a ray meets within `max_distance`, on the layers of `mask`.
std::optional<RaycastHit> raycast(Runtime& rt, Vec3 origin, Vec3 direction, float max_distance = kUnlimited,
                                  uint32_t mask = kAllLayers, bool hit_triggers = false);
// The first collider between two points.
std::optional<RaycastHit> linecast(Runtime& rt, Vec3 from, Vec3 to, uint32_t mask = kAllLayers);
// The colliders a capsule from `a` to `b` touches.
std::vector<Ref<Component>> overlap_capsule(Runtime& rt, Vec3 a, Vec3 b, float radius,
                                            uint32_t mask = kAllLayers);
// The layer named `name` (-1 when none), and the mask of several named layers.
int layer_from_name(Runtime& rt, std::string_view name);
uint32_t layer_mask(Runtime& rt, std::initializer_list<std::string_view> names);

}  // namespace reef
