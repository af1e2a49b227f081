#pragma once
// Navigation in the frame: when a scene loads, its navigation mesh is built from the static
// colliders (walkable ones are the floor, the other solid ones obstacles; the service caches it
// per scene); each frame the agents move and their objects follow them.
#include <memory>
#include <vector>

#include "platform/nav/navigation.hpp"
#include "platform/runtime/handle.hpp"
#include "platform/runtime/system.hpp"

namespace reef {

class NavMeshAgent;

class NavigationSystem : public System {
 public:
  explicit NavigationSystem(std::unique_ptr<Navigation> nav) : nav_(std::move(nav)) {}
  Navigation& navigation() { return *nav_; }
  NavMeshId mesh() const { return mesh_; }

  // Builds the mesh of what the scene holds now (called by itself after every scene load).
  void rebuild(Runtime& rt, const std::string& cache_key);
  void add(NavMeshAgent& a);

  void update(Runtime& rt) override;

 private:
  std::unique_ptr<Navigation> nav_;
  NavMeshId mesh_{};
  uint64_t built_for_load_ = 0;
  std::vector<Ref<NavMeshAgent>> agents_;
};

NavigationSystem* navigation_system(Runtime& rt);

}  // namespace reef
