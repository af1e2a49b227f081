#pragma once
// The per-frame passes a component can take part in, and sets of them. A type that does not
// override a pass's step is left out of it, so a scene of many components pays only for the steps
// they use.
#include <array>
#include <cstddef>
#include <cstdint>

namespace reef {

enum class StepPass : uint8_t { Update, FixedUpdate, Overlay };
inline constexpr std::array<StepPass, 3> kStepPasses = {StepPass::Update, StepPass::FixedUpdate,
                                                        StepPass::Overlay};
inline constexpr size_t index_of(StepPass p) { return static_cast<size_t>(p); }

// A set of passes.
enum class StepMask : uint8_t { None = 0, Update = 1, FixedUpdate = 2, Overlay = 4, All = 7 };

constexpr StepMask operator|(StepMask a, StepMask b) {
  return static_cast<StepMask>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool takes_part(StepMask m, StepPass p) { return (static_cast<uint8_t>(m) >> index_of(p)) & 1u; }

}  // namespace reef
