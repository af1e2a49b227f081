/*
 * Writes a source's whole placement to OpenAL on each call, so switching between world and
 * listener leaves no position or mode behind from the other.
 */
#include "platform/audio/openal/al_source.hpp"

#include <AL/al.h>
#include <AL/alext.h>

#include "platform/audio/openal/al_space.hpp"

namespace reef {

void al_source_place(uint32_t al, const SourceDef& def, bool spatialize_control) {
  if (def.spatial) {
    auto p = al_vector(def.position);
    alSourcei(al, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(al, AL_POSITION, p[0], p[1], p[2]);
  } else {
    alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
    // At distance 0 the clamped inverse model turns nothing down.
    alSource3f(al, AL_POSITION, 0, 0, 0);
  }
  if (spatialize_control) alSourcei(al, AL_SOURCE_SPATIALIZE_SOFT, def.spatial ? AL_TRUE : AL_FALSE);
  alSourcef(al, AL_REFERENCE_DISTANCE, def.min_distance);
  alSourcef(al, AL_MAX_DISTANCE, def.max_distance);
}

}  // namespace reef
