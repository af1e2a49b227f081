/*
 * Writes and reads the claim time; the pattern below must match what format_general produces, or
 * saved dates stop reading back.
 */
#include "progress/claim_date.hpp"

#include "platform/clock/date_time_text.hpp"

namespace reef::game {

std::string format_claim_date(DateTime when) { return format_general(when); }

std::optional<DateTime> parse_claim_date(std::string_view text) {
  return parse_fixed(text, "MM/dd/yyyy HH:mm:ss");
}

}  // namespace reef::game
