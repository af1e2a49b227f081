#include "platform/audio/audio_factory.hpp"

#include <cstdlib>

#include "platform/audio/openal/al_device.hpp"
#include "platform/audio/openal/openal_audio.hpp"
#include "platform/audio/openal/stderr_fold.hpp"
#include "platform/audio/recording/recording_audio.hpp"

namespace reef {

std::unique_ptr<AudioService> create_audio(Log& log, const AudioConfig& config) {
  std::string error;
  // OpenAL Soft keeps quiet later too (a player's own ALSOFT_LOGLEVEL wins); what the libraries
  // say while the device opens goes to the debug level, and our one line says what it meant.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  StderrFold fold;
  std::unique_ptr<AlDevice> device = AlDevice::open(config.device, error);
  const std::vector<std::string> said = fold.lines();
  for (const std::string& line : said) log.debug("audio: the sound library said: {}", line);
  if (!device) {
    if (!said.empty())
      error += fmt::format(" ({} lines from the sound library at --log-level debug)", said.size());
    log.warn("audio: {}; the game runs without sound", error);
    return create_null_audio(log, config.asset_root);
  }
  log.info("audio: playing on \"{}\"", device->name());
  return std::make_unique<OpenAlAudio>(log, std::move(device), config);
}

}  // namespace reef
