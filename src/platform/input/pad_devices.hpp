#pragma once
// SDL's game controllers: the subsystem and the controllers open on it, by instance id.
#include <string>
#include <vector>

struct _SDL_GameController;

namespace reef {

class PadDevices {
 public:
  PadDevices() = default;
  PadDevices(const PadDevices&) = delete;
  PadDevices& operator=(const PadDevices&) = delete;
  ~PadDevices();

  bool start(std::string& why);
  bool started() const { return started_; }
  // Opens the controller at SDL's device index; its instance id, or -1 when it cannot be opened.
  int open(int device_index);
  void close(int instance_id);

 private:
  struct Open {
    int instance_id;
    _SDL_GameController* controller;
  };
  bool started_ = false;
  std::vector<Open> open_;
};

// SDL's relative mouse mode, as Input's capture backend.
bool sdl_relative_mouse(bool on);

}  // namespace reef
