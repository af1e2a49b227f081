#pragma once
// The game's diagnostic log: information and error lines to stderr and, when opened, to a file.
// Tests turn on capture and read the lines back. Nothing shown to the player goes through here.
#include <spdlog/fmt/fmt.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog {
class logger;
}

namespace reef {

enum class LogLevel { Debug, Info, Warn, Error, Off };

// Parses "debug", "info", "warn", "error" or "off"; false for anything else.
bool parse_log_level(std::string_view text, LogLevel& out);

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void set_level(LogLevel level);
  LogLevel level() const { return level_; }
  void set_stderr(bool on);
  // Appends to `path` from now on; false (and an error line) when it cannot be opened.
  bool open_file(const std::string& path);

  // Keeps every line written from now on (for tests), whatever the level.
  void set_capture(bool on) { capture_ = on; }
  const std::vector<LogLine>& captured() const { return captured_; }
  void clear_captured() { captured_.clear(); }
  // True when a captured line contains `needle`.
  bool contains(std::string_view needle) const;
  // Captured lines at `level`.
  int count(LogLevel level) const;
  // Lines written at `level` since the start, captured or not (filtered-out levels too).
  int written(LogLevel level) const { return written_[static_cast<int>(level)]; }

  void write(LogLevel level, std::string_view text);

  template <class... A>
  void debug(fmt::format_string<A...> f, A&&... a) {
    write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  void info(fmt::format_string<A...> f, A&&... a) {
    write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  void warn(fmt::format_string<A...> f, A&&... a) {
    write(LogLevel::Warn, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  void error(fmt::format_string<A...> f, A&&... a) {
    write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }

 private:
  void rebuild();

  LogLevel level_ = LogLevel::Info;
  bool stderr_ = true;
  std::string file_;
  bool capture_ = false;
  std::vector<LogLine> captured_;
  int written_[5] = {};
  std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace reef
