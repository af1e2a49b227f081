// How --validate loads sounds: decoded whole, as a clip is before it plays.
#include "platform/audio/sound_file.hpp"
#include "platform/scene/asset_checks.hpp"

namespace reef {

namespace {

std::optional<std::string> check_sound(const std::filesystem::path& file) {
  ClipRead<ClipPcm> pcm = clip_decode(file);
  if (pcm.ok()) return std::nullopt;
  return "sound cannot be read: " + pcm.error;
}

[[maybe_unused]] const bool registered =
    register_asset_check(".wav", check_sound) && register_asset_check(".ogg", check_sound) &&
    register_asset_check(".flac", check_sound) && register_asset_check(".mp3", check_sound);

}  // namespace

}  // namespace reef
