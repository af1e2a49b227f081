#include "enemies/Enemy_Body.hpp"

#include "platform/runtime/registry.hpp"
#include "platform/runtime/scene_object.hpp"

namespace reef::game {

void Enemy_Body::Damage_Enemey(int damge) { object().send_message_upwards("ApplyDamage", damge, Receiver::Optional); }

REEF_COMPONENT(Enemy_Body) { t.op("Damage_Enemey", &Enemy_Body::Damage_Enemey); }

}  // namespace reef::game
