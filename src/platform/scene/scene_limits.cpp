/*
 * Shortens JSON values and texts for messages: brief_json has append_brief write the value piece
 * by piece until the budget is passed, then bounded_text makes the exact cut, so a long array is
 * not written out in full first.
 */
#include "platform/scene/scene_limits.hpp"

#include <nlohmann/json.hpp>

namespace reef {

namespace {

constexpr int kShownDepth = 3;

void append_brief(const nlohmann::json& j, std::string& out, int depth, size_t budget) {
  if (out.size() > budget) return;
  if (j.is_array() || j.is_object()) {
    const bool array = j.is_array();
    if (depth >= kShownDepth && !j.empty()) {
      out += array ? "[...]" : "{...}";
      return;
    }
    out += array ? '[' : '{';
    bool first = true;
    for (auto it = j.begin(); it != j.end() && out.size() <= budget; ++it) {
      if (!first) out += ',';
      first = false;
      if (!array) out += nlohmann::json(it.key()).dump() + ':';
      append_brief(*it, out, depth + 1, budget);
    }
    out += array ? ']' : '}';
    return;
  }
  out += j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string brief_json(const nlohmann::json& j, size_t max_length) {
  std::string out;
  append_brief(j, out, 0, max_length);
  return bounded_text(std::move(out), max_length);
}

std::string bounded_text(std::string text, size_t max_length) {
  if (text.size() <= max_length) return text;
  // A 70-byte text with a limit of 60 is cut at 57, leaving room for the dots; the loop then backs
  // over continuation bytes (10xxxxxx) to the start of a character.
  size_t cut = max_length > 3 ? max_length - 3 : 0;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text + "...";
}

}  // namespace reef
