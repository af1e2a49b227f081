/*
 * Accumulates weighted poses per target and lays them over each other layer by layer. A frame runs
 * begin, then for each layer begin_layer, the add calls and end_layer, and finally write. The
 * stamps let a layer reset just the targets it touches.
 */
#include "platform/anim/pose_mixer.hpp"

#include "platform/runtime/transform.hpp"

namespace reef {

namespace {
// Weights of a cross-fade sum to 1 up to rounding; what they cover is then fully covered.
constexpr float kFull = 1 - 1e-4f;
}  // namespace

void PoseMixer::resize(size_t targets) {
  mix_.resize(targets);
  // A target enters the list at most once per layer, so this capacity is enough and frames do not
  // allocate.
  touched_.reserve(targets);
}

void PoseMixer::begin(const std::vector<Transform*>& transforms) {
  for (size_t i = 0; i < mix_.size(); ++i) {
    Mix& m = mix_[i];
    m.written = 0;
    // A missing object keeps stale values here, which write() never uses.
    if (const Transform* t = transforms[i]) {
      m.position = t->local_position();
      m.rotation = t->local_rotation();
      m.scale = t->local_scale();
    }
  }
}

void PoseMixer::begin_layer() {
  touched_.clear();
  // A fresh stamp marks every target untouched without a pass over them.
  if (++layer_stamp_ == 0) {
    // After the counter wraps, old stamps could match again. 0 stays reserved for entries never
    // touched.
    for (Mix& m : mix_) m.layer_stamp = 0;
    layer_stamp_ = 1;
  }
}

void PoseMixer::touch(uint32_t target) {
  Mix& m = mix_[target];
  if (m.layer_stamp == layer_stamp_) return;
  m.layer_stamp = layer_stamp_;
  m.w_position = m.w_rotation = m.w_scale = 0;
  m.layer_position = m.layer_scale = Vec3{};
  // The sum has to start from all zeros; an identity start would mix in a turn no clip gave.
  m.layer_rotation = Quat{0, 0, 0, 0};
  touched_.push_back(target);
}

void PoseMixer::add_position(uint32_t target, Vec3 v, float weight) {
  touch(target);
  Mix& m = mix_[target];
  m.layer_position += v * weight;
  m.w_position += weight;
}

void PoseMixer::add_rotation(uint32_t target, Quat q, float weight) {
  touch(target);
  Mix& m = mix_[target];
  // q and -q are the same turn; summing opposite signs would cancel it out.
  float w = m.w_rotation > 0 && dot(m.layer_rotation, q) < 0 ? -weight : weight;
  m.layer_rotation = {m.layer_rotation.x + q.x * w, m.layer_rotation.y + q.y * w,
                      m.layer_rotation.z + q.z * w, m.layer_rotation.w + q.w * w};
  // The unflipped weight is added, since this counts coverage, not direction.
  m.w_rotation += weight;
}

void PoseMixer::add_scale(uint32_t target, Vec3 v, float weight) {
  touch(target);
  Mix& m = mix_[target];
  m.layer_scale += v * weight;
  m.w_scale += weight;
}

void PoseMixer::end_layer() {
  for (uint32_t target : touched_) {
    Mix& m = mix_[target];
    if (m.w_position > 0) {
      // Values 4 and 1 at weights 0.5 and 0.25 sum to 2.25, and dividing by 0.75 gives 3. Over a 0
      // below, the lerp by 0.75 then gives 2.25.
      Vec3 layer = m.layer_position / m.w_position;
      m.position = m.w_position >= kFull ? layer : lerp(m.position, layer, m.w_position);
      m.written |= kPosition;
    }
    if (m.w_rotation > 0) {
      // Normalising removes the weight's scale, so no division is needed.
      Quat layer = m.layer_rotation.normalized();
      m.rotation = m.w_rotation >= kFull ? layer : lerp(m.rotation, layer, m.w_rotation);
      m.written |= kRotation;
    }
    if (m.w_scale > 0) {
      Vec3 layer = m.layer_scale / m.w_scale;
      m.scale = m.w_scale >= kFull ? layer : lerp(m.scale, layer, m.w_scale);
      m.written |= kScale;
    }
  }
}

void PoseMixer::write(const std::vector<Transform*>& transforms) const {
  for (size_t i = 0; i < mix_.size(); ++i) {
    const Mix& m = mix_[i];
    Transform* t = transforms[i];
    // Channels no layer animated are not set, so values other code gave them stay.
    if (!t || !m.written) continue;
    if (m.written & kPosition) t->set_local_position(m.position);
    if (m.written & kRotation) t->set_local_rotation(m.rotation);
    if (m.written & kScale) t->set_local_scale(m.scale);
  }
}

}  // namespace reef
