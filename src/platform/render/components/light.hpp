#pragma once
// Lighting of the scene: one directional light (shining along its object's forward), the ambient
// light and the global fog. The environment is state of the whole run, changed by game code
// (a level's fog) or set by a scene's SceneEnvironment component when it is created.
#include "platform/base/math.hpp"
#include "platform/runtime/component.hpp"

namespace reef {

class Light : public Component {
 public:
  Color color = Color::white();
  float intensity = 1;
};

struct RenderEnvironment {
  Color ambient{0.35f, 0.35f, 0.4f, 1};
  bool fog = false;
  Color fog_color{0.5f, 0.5f, 0.5f, 1};
  float fog_density = 0.01f;
};

// The run's render environment (class-level state).
RenderEnvironment& render_environment(Runtime& rt);

class SceneEnvironment : public Component {
 public:
  Color ambient{0.35f, 0.35f, 0.4f, 1};
  bool fog = false;
  Color fog_color{0.5f, 0.5f, 0.5f, 1};
  float fog_density = 0.01f;
  void on_create() override;
};

}  // namespace reef
