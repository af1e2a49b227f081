#pragma once
// Controller files (assets/anim/*.controller.json):
//
//   { "default": "Idle",                                   // the first state when left out
//     "states": [ {"name": "Idle", "clip": "anim/idle.clip.json", "speed": 1, "loop": true},
//                 {"name": "Fall", "clip": "anim/fall.clip.json"} ],
//     "transitions": [ {"from": "Idle", "to": "Fall", "trigger": "Fail", "fade": 0.3},
//                      {"from": "any", "to": "Idle", "trigger": "Reset"},
//                      {"from": "Fall", "to": "Idle", "exit_time": 1} ] }
//
// A transition needs a trigger, an exit time or both. "any" is no state's name.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/controller.hpp"

namespace reef {

struct ControllerRead {
  std::shared_ptr<const ControllerDef> controller;  // null on a fault
  std::string error;                                // names the file and the place in it
};

ControllerRead parse_controller(std::string_view text, const std::string& label);
ControllerRead read_controller_file(const std::filesystem::path& file, const std::string& label);

}  // namespace reef
