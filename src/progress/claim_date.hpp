#pragma once
// The saved form of the daily bonus's next claim time: always "MM/dd/yyyy HH:mm:ss" (24-hour,
// zero-padded), whatever the machine's locale, so a save reads back the same everywhere.
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/date_time.hpp"

namespace reef::game {

std::string format_claim_date(DateTime when);
// Exactly that form with a date and time that exist; nullopt for anything else. Never throws.
std::optional<DateTime> parse_claim_date(std::string_view text);

}  // namespace reef::game
