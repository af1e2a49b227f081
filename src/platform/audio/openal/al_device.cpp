/*
 * Opens an OpenAL device, makes a context on it current, and takes both down again when the object
 * goes. Opening either gives a complete object or undoes what it had made and returns null with a
 * message. Optional abilities are asked of the driver at run time, so callers learn from a bool
 * whether they can be used.
 */
#include "platform/audio/openal/al_device.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <spdlog/fmt/fmt.h>

namespace reef {

namespace {
std::string alc_error_text(ALCenum code) {
  switch (code) {
    case ALC_NO_ERROR: return "no error code";
    case ALC_INVALID_DEVICE: return "invalid device";
    case ALC_INVALID_CONTEXT: return "invalid context";
    case ALC_INVALID_ENUM: return "invalid enum";
    case ALC_INVALID_VALUE: return "no such device or no backend";
    case ALC_OUT_OF_MEMORY: return "out of memory";
  }
  return fmt::format("error 0x{:x}", code);
}

std::string device_label(const std::string& name) {
  return name.empty() ? std::string("the default sound device") : fmt::format("sound device \"{}\"", name);
}
}  // namespace

std::unique_ptr<AlDevice> AlDevice::open(const std::string& name, std::string& error) {
  ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (!device) {
    // OpenAL Soft's error code here says nothing useful (no device at all reads "out of memory").
    (void)alcGetError(nullptr);
    error = fmt::format("cannot open {}", device_label(name));
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    // The error code is kept by the device, so it has to be read before the device is closed
    // below.
    error = fmt::format("cannot make a context on {} ({})", device_label(name),
                        alc_error_text(alcGetError(device)));
    // The context exists here if only making it current failed. It goes first because OpenAL will
    // not close a device that still has contexts.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<AlDevice>(new AlDevice(device, context));
}

AlDevice::AlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
  // This asks the current context, so open() must have made it current before constructing.
  spatialize_control_ = alIsExtensionPresent("AL_SOFT_source_spatialize") == AL_TRUE;
}

AlDevice::~AlDevice() {
  // OpenAL refuses to destroy a current context, so it is released first.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

bool AlDevice::set_paused(bool paused) {
  if (alcIsExtensionPresent(device_, "ALC_SOFT_pause_device") != ALC_TRUE) return false;
  using Call = void(ALC_APIENTRY*)(ALCdevice*);
  auto call = reinterpret_cast<Call>(
      alcGetProcAddress(device_, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
  if (!call) return false;
  call(device_);
  return true;
}

std::string AlDevice::name() const {
  const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER);
  return n ? n : "";
}

}  // namespace reef
