#pragma once
// The developer inspector, drawn with Dear ImGui over the game while F1 toggles it: the scene
// tree, each component's registered fields, the time scale and the frame time.
namespace reef {

class Runtime;
class WidgetPainter;

// Hooks the inspector into the painter of a windowed run.
void install_inspector(Runtime& rt, WidgetPainter& painter);

}  // namespace reef
