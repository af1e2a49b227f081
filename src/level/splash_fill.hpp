#pragma once
// The step both splash variants share: fill the progress image, and ask once for the next scene
// when the fill reaches `threshold`.
#include <string_view>

#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/image.hpp"

namespace reef::game {

void splash_step(Component& splash, Image* progress, float threshold, std::string_view next_scene,
                 bool& requested);

}  // namespace reef::game
