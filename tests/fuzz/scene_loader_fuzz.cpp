// Feeds arbitrary bytes to the scene loader as a scene file: it must report faults, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/scene/scene_manager.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* assets = REEF_FUZZ_ASSETS;
  reef::Runtime rt;
  rt.log().set_stderr(false);
  auto scenes = std::make_shared<reef::SceneManager>(rt, assets);
  rt.set_service<reef::SceneManager>(scenes);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (scenes->load_text_now(text, "fuzz.json")) rt.run_frames(2);
  return 0;
}
