#pragma once
// Strict readers of command-line values: the whole text must be the value, and the value must lie
// in its range. Each gives nothing for anything else, so the caller can name the flag.
#include <cstdint>
#include <optional>
#include <string_view>

namespace reef::app {

// A whole number in [min, max], decimal digits with an optional leading '-'.
std::optional<uint64_t> parse_whole(std::string_view text, uint64_t min, uint64_t max);
// A finite number in (0, max]: decimal, optionally with a fraction and an exponent.
std::optional<double> parse_positive(std::string_view text, double max);
// "WIDTHxHEIGHT", each a whole number in [min, max].
std::optional<std::pair<int, int>> parse_resolution(std::string_view text, int min, int max);

}  // namespace reef::app
