#pragma once
// Checks of what callers hand the physics service. Each returns "" when the input is usable, or a
// sentence naming what is wrong, for the error line. Both backends refuse the same things.
#include <string>

#include "platform/physics/physics_types.hpp"

namespace reef {

bool is_finite(Vec3 v);
bool is_finite(Quat q);

std::string check_shape(const Shape& shape);
std::string check_pose(const Pose& pose);  // finite, with a rotation that can be normalised
std::string check_collider_def(const ColliderDef& def);
std::string check_body_def(const BodyDef& def);
std::string check_mover_def(const MoverDef& def);

}  // namespace reef
