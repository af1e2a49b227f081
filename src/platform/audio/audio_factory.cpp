#include "platform/audio/audio_factory.hpp"

#include "platform/audio/openal/al_device.hpp"
#include "platform/audio/openal/openal_audio.hpp"
#include "platform/audio/recording/recording_audio.hpp"

namespace reef {

std::unique_ptr<AudioService> create_audio(Log& log, const AudioConfig& config) {
  std::string error;
  std::unique_ptr<AlDevice> device = AlDevice::open(config.device, error);
  if (!device) {
    log.warn("audio: {}; the game runs without sound", error);
    return create_null_audio(log, config.asset_root);
  }
  log.info("audio: playing on \"{}\"", device->name());
  return std::make_unique<OpenAlAudio>(log, std::move(device), config);
}

}  // namespace reef
