#pragma once
// An engine service that takes part in the frame. The Runtime calls these hooks in the order
// written in Runtime::frame(); a service overrides only the ones it needs.

namespace reef {

class Runtime;

class System {
 public:
  virtual ~System() = default;
  // 1: a scene change requested earlier takes effect.
  virtual void begin_frame(Runtime&) {}
  // 2: input is polled.
  virtual void poll_input(Runtime&) {}
  // 3: after the physics step of every component: simulate `dt`, deliver contact callbacks.
  virtual void simulate(Runtime&, float /*dt*/) {}
  // 5b: after every per-frame step: navigation agents, animation, audio.
  virtual void update(Runtime&) {}
  // 7a: draw the 3D scene.
  virtual void render_scene(Runtime&) {}
  // 7c: draw the widgets, after the components' overlay pass.
  virtual void render_widgets(Runtime&) {}
  // 8b: after end-of-frame sequences (screen capture): show the picture.
  virtual void present(Runtime&) {}
};

}  // namespace reef
