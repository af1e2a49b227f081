#pragma once
// Opens the game's audio service.
#include <memory>

#include "platform/audio/audio_config.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/base/log.hpp"

namespace reef {

// OpenAL Soft on the configured device. When no device can be opened, one error line saying so
// and a silent service that still loads and checks clips: the game goes on without sound.
// `log` must outlive the service.
std::unique_ptr<AudioService> create_audio(Log& log, const AudioConfig& config = {});

}  // namespace reef
