#pragma once
// A navigation agent: walks its object over the scene's navigation mesh toward a destination,
// around obstacles, at a speed and acceleration. The object follows the agent.
#include "platform/nav/navigation.hpp"
#include "platform/runtime/component.hpp"

namespace reef {

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;
  float acceleration = 8.0f;
  float angular_speed = 120.0f;  // degrees per second the object turns toward its heading
  float stopping_distance = 0.1f;
  float radius = 0.5f;
  float height = 2.0f;
  bool update_rotation = true;

  // False (and the agent keeps what it had) when the point is off the mesh or there is no mesh.
  // A destination given before the scene's mesh exists (in a start step) is kept and taken up, with
  // a stop or resume given meanwhile, once the agent is made; so is the last one across a rebuild.
  bool set_destination(Vec3 destination);
  Vec3 destination() const;
  void stop();
  void resume();
  bool is_stopped() const;
  // Along the path, not in a straight line; 0 with no path. From the frame after a new destination
  // it measures to that destination (in a straight line until the path is known).
  float remaining_distance() const;
  bool path_pending() const;
  bool has_path() const;
  Vec3 velocity() const;
  bool warp(Vec3 position);
  void set_speed(float s);
  void set_acceleration(float a);
  NavAgentId id() const { return id_; }

  void on_enable() override;
  void on_disable() override;

 private:
  friend class NavigationSystem;
  Navigation* nav() const;
  void ensure_agent();
  NavAgentId id_{};
  // What the agent was last asked to do, for an agent made (or made again) later.
  bool has_wanted_ = false;
  Vec3 wanted_{};
  bool wants_stop_ = false;
};

}  // namespace reef
