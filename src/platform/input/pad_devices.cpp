/*
 * Starts SDL's game-controller subsystem and keeps the opened controllers, each listed once under
 * its instance id. Opening needs a successful start first; otherwise it gives -1.
 */
#include "platform/input/pad_devices.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

namespace reef {

PadDevices::~PadDevices() {
  // Controllers are closed before the subsystem they belong to is shut down.
  for (auto& o : open_) SDL_GameControllerClose(o.controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool PadDevices::start(std::string& why) {
  // A repeated start must not initialise again, because the destructor quits only once.
  if (started_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    why = SDL_GetError();
    return false;
  }
  started_ = true;
  return true;
}

int PadDevices::open(int device_index) {
  if (!started_ || !SDL_IsGameController(device_index)) return -1;
  SDL_GameController* c = SDL_GameControllerOpen(device_index);
  if (!c) return -1;
  int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  // SDL reports a pad present at start-up once more when the subsystem starts: open it once.
  if (std::any_of(open_.begin(), open_.end(), [&](const Open& o) { return o.instance_id == id; })) {
    // SDL counts opens per controller, so this undoes the second open and leaves the listed one
    // usable.
    SDL_GameControllerClose(c);
    return id;
  }
  open_.push_back({id, c});
  return id;
}

void PadDevices::close(int instance_id) {
  std::erase_if(open_, [&](const Open& o) {
    if (o.instance_id != instance_id) return false;
    SDL_GameControllerClose(o.controller);
    return true;
  });
}

bool sdl_relative_mouse(bool on) { return SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0; }

}  // namespace reef
