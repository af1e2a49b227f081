/*
 * Scales the rate by the frame's time, so 45 degrees per second over 0.02 s turns 0.9 degrees.
 */
#include "app/samples/Spinner.hpp"

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::samples {

void Spinner::on_update() { transform().rotate(degrees_per_second * runtime().time().delta_time); }

REEF_COMPONENT(Spinner) { t.field("degrees_per_second", &Spinner::degrees_per_second); }

}  // namespace reef::samples
