/*
 * Shortens a picture's origin for log lines. Text without "://", such as a file path, loses only
 * what follows a ? or #.
 */
#include "platform/render/source_name.hpp"

namespace reef::render {

std::string source_name_for_log(std::string_view source) {
  std::string_view s = source.substr(0, source.find_first_of("?#"));
  size_t scheme = s.find("://");
  if (scheme == std::string_view::npos) return std::string(s);
  size_t host = scheme + 3;
  size_t path = s.find('/', host);
  // Searching only up to the path leaves an @ in a file name alone; taking the last one also cuts
  // a password that contains an @.
  size_t at = s.substr(0, path).rfind('@');
  if (at == std::string_view::npos || at < host) return std::string(s);
  return std::string(s.substr(0, host)) + std::string(s.substr(at + 1));
}

}  // namespace reef::render
