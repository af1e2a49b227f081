// Arbitrary bytes as an input script: a bad script is refused with its file and line, a good one
// written back line by line reads again as the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace reef::app;
  ParsedScript s = parse_input_script(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
  if (!s.error.empty()) {
    if (s.error.rfind("fuzz.txt:", 0) != 0 || !s.events.empty()) std::abort();
    return 0;
  }
  std::string written;
  for (const ScriptEvent& e : s.events) written += format_script_line(e) + "\n";
  ParsedScript again = parse_input_script(written, "again.txt");
  if (!again.error.empty() || again.events.size() != s.events.size()) std::abort();
  for (size_t i = 0; i < s.events.size(); ++i)
    if (format_script_line(again.events[i]) != format_script_line(s.events[i])) std::abort();
  return 0;
}
