#pragma once
// Checks every scene of the manifest and every template under assets/templates/ of `scenes`
// without running any of them; returns every fault found. `rt` is a wired engine kept for this
// alone: its log is captured and staged objects come and go in it.
#include <string>
#include <vector>

namespace reef {

class Runtime;
class SceneManager;

std::vector<std::string> validate_assets(Runtime& rt, SceneManager& scenes);

}  // namespace reef
