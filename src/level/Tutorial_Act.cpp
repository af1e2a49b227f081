#include "level/Tutorial_Act.hpp"

#include "core/Game_Controller.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

void Tutorial_Act::start_FailVideo() {}
void Tutorial_Act::on_start() { Game_Controller::Instance(runtime()).ref_gameFailedVideo = Ref<Tutorial_Act>(this); }

REEF_COMPONENT(Tutorial_Act) { t.op("start_FailVideo", &Tutorial_Act::start_FailVideo); }

}  // namespace reef::game
