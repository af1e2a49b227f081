#pragma once
// Bounds on what one scene file may ask of the loader, each far above any real scene, so that
// broken or hostile data gives a fault instead of exhausting the stack, memory or the log.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace reef {

struct SceneLimits {
  // Arrays and objects inside each other in one file.
  static constexpr int kValueDepth = 256;
  // Objects under objects, counted through template copies.
  static constexpr int kObjectDepth = 100;
  // Templates copied inside template copies.
  static constexpr int kTemplateDepth = 16;
  // Objects one build (a scene, or one template copy) may make.
  static constexpr size_t kObjectsBuilt = 200'000;
  // Different fault lines kept per build; identical lines are counted, not repeated.
  static constexpr size_t kFaultLines = 200;
};

// A JSON value as a fault message shows it: at most `max_length` bytes, nested values beyond a
// few levels shown as [...] or {...}.
std::string brief_json(const nlohmann::json& j, size_t max_length = 60);
// `text` cut to at most `max_length` bytes, ending in "..." when cut, never inside a UTF-8 sequence.
std::string bounded_text(std::string text, size_t max_length);

}  // namespace reef
