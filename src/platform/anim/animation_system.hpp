#pragma once
// The animation step of the frame: after every component's per-frame step, each live animated
// component moves its clips on by the frame's time (game time, or real time when it asks), writes
// its pose and delivers the events passed, so later steps of the frame see the pose. The engine
// wiring adds it; without it, animated components stay still (one error line each).
#include <cstdint>
#include <vector>

#include "platform/anim/clip.hpp"
#include "platform/runtime/system.hpp"
#include "platform/runtime/time.hpp"

namespace reef {

class Runtime;
class SceneObject;

// A component the animation step moves on.
class Animated {
 public:
  virtual void animate(const Time& time) = 0;

 protected:
  ~Animated() = default;

 private:
  friend class AnimationSystem;
  int32_t animation_slot_ = -1;
};

class AnimationSystem : public System {
 public:
  // Enrols `a` in the run's animation step; false (an error line) when the run has none.
  static bool enrol(Runtime& runtime, Animated& a, const char* type);

  void add(Animated& a);
  void remove(Animated& a);
  size_t count() const { return live_ - holes_; }

  void update(Runtime& runtime) override;

 private:
  void compact();
  std::vector<Animated*> list_;  // null: removed this frame
  size_t live_ = 0;
  size_t holes_ = 0;
};

// Calls each event's operation on the components of `object` (none need declare it).
void deliver_clip_events(SceneObject& object, const std::vector<const AnimEvent*>& events);

}  // namespace reef
