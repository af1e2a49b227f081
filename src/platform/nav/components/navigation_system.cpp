/*
 * Builds one navigation mesh from the scene's colliders and steps the agents over it. Each update
 * first rebuilds after a scene load, then drops dead agents, creates missing ones, advances the
 * simulation, and finally copies positions and headings back to the objects. Creation has to
 * follow the rebuild, since a rebuild clears every listed agent's id.
 */
#include "platform/nav/components/navigation_system.hpp"

#include "platform/nav/components/nav_mesh_agent.hpp"
#include "platform/physics/components/collider.hpp"
#include "platform/physics/components/rigidbody.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/scene/scene_manager.hpp"

namespace reef {

NavigationSystem* navigation_system(Runtime& rt) { return rt.service<NavigationSystem>(); }

namespace {

// The world-space triangles of a collider's bounding box: boxes exactly, round shapes by their box.
void add_box(const Collider& c, std::vector<Vec3>& v, std::vector<uint32_t>& idx) {
  Shape s = c.shape();
  Vec3 half;
  switch (s.kind) {
    case ShapeKind::Box: half = s.size * 0.5f; break;
    case ShapeKind::Sphere: half = Vec3::one() * s.radius; break;
    // The half height is at least the radius: radius 0.5 with height 2 gives 1, with height 0.6 it
    // gives 0.5 rather than 0.3.
    case ShapeKind::Capsule: half = {s.radius, std::max(s.height * 0.5f, s.radius), s.radius}; break;
    // Mesh colliders add no triangles, neither as floor nor as obstacle.
    case ShapeKind::Mesh: return;
  }
  const Transform& t = c.transform();
  Quat rot = t.rotation();
  Vec3 centre = t.position() + rot * scale(c.center, t.lossy_scale());
  // Face indices count from this box's first corner: for the second box base is 8, so face index 3
  // becomes 11.
  uint32_t base = static_cast<uint32_t>(v.size());
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks a side on one axis: i = 5 is +x, -y, +z. The face table depends on this
    // numbering.
    Vec3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
    v.push_back(centre + rot * corner);
  }
  // Faces wound so their normals point outward (either way is accepted by the builder).
  static constexpr uint32_t faces[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                       2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  for (uint32_t f : faces) idx.push_back(base + f);
}

}  // namespace

void NavigationSystem::add(NavMeshAgent& a) { agents_.push_back(Ref<NavMeshAgent>(&a)); }

void NavigationSystem::rebuild(Runtime& rt, const std::string& cache_key) {
  // Agents go before the mesh they were created on, and their ids are cleared so that ensure_agent
  // makes new ones.
  for (auto& a : agents_)
    if (a) {
      nav_->agent_destroy(a->id_);
      a->id_ = {};
    }
  if (nav_->mesh_valid(mesh_)) nav_->mesh_destroy(mesh_);
  mesh_ = {};
  std::vector<Vec3> floor_v, block_v;
  std::vector<uint32_t> floor_i, block_i;
  for (SceneObject* root : rt.roots())
    for (Transform* t : root->transform().active_subtree()) {
      // Looked up once per object: an object may carry thousands of colliders.
      const auto* body = t->object().get_component<Rigidbody>();
      // Objects moved by physics would leave stale shapes in a mesh built once per load, so only
      // kinematic bodies and objects without a body contribute.
      if (body && !body->is_kinematic) continue;
      for (Collider* c : t->object().get_components<Collider>()) {
        if (!c->active_and_enabled() || c->is_trigger) continue;
        if (c->walkable)
          add_box(*c, floor_v, floor_i);
        else
          add_box(*c, block_v, block_i);
      }
    }
  // mesh_ was already reset above, so ensure_agent finds no valid mesh and creates nothing.
  if (floor_i.empty()) return;  // a scene without walkable floor has no navigation
  NavMeshDef def;
  def.cache_key = cache_key;
  def.walkable = {floor_v, floor_i};
  def.obstacles = {block_v, block_i};
  mesh_ = nav_->mesh_build(def);
  if (!nav_->mesh_valid(mesh_))
    rt.log().error("navigation: no mesh for scene \"{}\"; its agents stand still", cache_key);
}

void NavigationSystem::update(Runtime& rt) {
  if (SceneManager* scenes = scene_manager(rt); scenes && scenes->load_count() != built_for_load_) {
    // Recorded before the build, so a scene whose mesh fails is not retried every frame.
    built_for_load_ = scenes->load_count();
    rebuild(rt, scenes->current_name());
  }
  // Has to precede the loops below, which dereference each Ref without checking it.
  std::erase_if(agents_, [](const Ref<NavMeshAgent>& a) { return !a; });
  for (auto& a : agents_)
    if (a->active_and_enabled()) a->ensure_agent();
  float dt = rt.time().delta_time;
  if (dt > 0) nav_->update(dt);
  for (auto& ref : agents_) {
    NavMeshAgent& a = *ref;
    if (!a.active_and_enabled() || !nav_->agent_valid(a.id_)) continue;
    a.transform().set_position(nav_->agent_position(a.id_));
    Vec3 v = nav_->agent_velocity(a.id_);
    // Dropping the vertical part keeps the object upright on slopes. The threshold is on squared
    // length, so turning starts above a speed of 0.01.
    v.y = 0;
    if (a.update_rotation && v.length_squared() > 1e-4f && dt > 0) {
      Quat want = Quat::look_rotation(v);
      // At 120 degrees per second and a step of 0.02 s, the object turns at most 2.4 degrees this
      // frame.
      a.transform().set_rotation(rotate_towards(a.transform().rotation(), want, a.angular_speed * dt));
    }
  }
}

}  // namespace reef
