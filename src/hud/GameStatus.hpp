#pragma once
// Whether the end of the level has been declared. Only None and Complete are ever held: Complete
// marks that completion or failure came first.
#include <cstdint>
#include <span>
#include <string_view>

namespace reef::game {

enum class GameStatus : int32_t { None = 0, Running = 1, Complete = 2 };

std::span<const std::string_view> reef_enum_names(GameStatus);

}  // namespace reef::game
