#pragma once
// The OpenAL device and its context, made current for as long as this lives. OpenAL has one
// current context per process, so only one AlDevice should be open at a time.
#include <AL/alc.h>

#include <memory>
#include <string>

namespace reef {

class AlDevice {
 public:
  // Opens the device named `name` (empty: the system's default); null, with `error` saying why,
  // when there is no device or no context can be made on it.
  static std::unique_ptr<AlDevice> open(const std::string& name, std::string& error);
  ~AlDevice();
  AlDevice(const AlDevice&) = delete;
  AlDevice& operator=(const AlDevice&) = delete;

  // The device's own name, for the log.
  std::string name() const;
  // True when sources can be told not to spatialise (AL_SOFT_source_spatialize): stereo clips
  // then keep their stereo and mono ones are heard centred.
  bool has_spatialize_control() const { return spatialize_control_; }
  // Stops or restarts the device's mixing (ALC_SOFT_pause_device); false when the device cannot.
  bool set_paused(bool paused);

 private:
  AlDevice(ALCdevice* device, ALCcontext* context);

  ALCdevice* device_;
  ALCcontext* context_;
  bool spatialize_control_ = false;
};

}  // namespace reef
