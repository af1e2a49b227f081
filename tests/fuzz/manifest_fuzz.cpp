// Arbitrary bytes as the scene manifest: refused with a fault, or a list of names that stay inside
// the scenes folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/scene/scene_builder.hpp"
#include "platform/scene/scene_manager.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static reef::Runtime rt;
  static auto scenes = [] {
    rt.log().set_stderr(false);
    return std::make_shared<reef::SceneManager>(rt, REEF_FUZZ_ASSETS);
  }();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (scenes->load_manifest_text(text, "fuzz/manifest.json"))
    for (auto& name : scenes->scene_names())
      if (!reef::is_plain_relative_path(name)) std::abort();
  return 0;
}
