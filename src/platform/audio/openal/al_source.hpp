#pragma once
// Settings shared by a source's own OpenAL source and the voices playing its one-shots.
#include <cstdint>

#include "platform/audio/audio_service.hpp"

namespace reef {

// Places `al` as `def` says: in the world at its position with its distances, or at the listener
// (relative, at the origin, not spatialised when the device allows).
void al_source_place(uint32_t al, const SourceDef& def, bool spatialize_control);

}  // namespace reef
