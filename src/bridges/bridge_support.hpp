#pragma once
// Small things the bridge components share: the button click sound, the addresses the settings
// give (an empty one turns its feature off and says so once a run), showing a downloaded picture.
#include <string>
#include <string_view>

#include "platform/render/pixel_image.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/widgets/image.hpp"

namespace reef::game {

// The hub's sound controller's click, when there is one.
void play_click(Runtime& rt);

// `base` + `path`, or empty (and, the first time for `feature`, one log line) when the settings
// leave `base` empty.
std::string feature_address(Runtime& rt, const std::string& base, std::string_view path,
                            std::string_view feature);

// Shows `pixels` on `image` as a picture of its own with the pivot at (0, 0); releases the picture
// the image showed before if it was made at run time too.
void show_picture(Runtime& rt, Image& image, const render::Image& pixels);

}  // namespace reef::game
