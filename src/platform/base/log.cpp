/*
 * Sends each written line to a counter, optionally to a captured list, and to a spdlog logger with
 * up to two sinks. The logger is disposable: opening a file or switching stderr replaces it, built
 * from the stored level, stderr flag and path. A level change alters it in place. The sinks are
 * the single-threaded kind, which take no lock, so calls must not overlap across threads.
 */
#include "platform/base/log.hpp"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace reef {

namespace {
spdlog::level::level_enum to_spd(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warn: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Off: return spdlog::level::off;
  }
  return spdlog::level::info;
}
}  // namespace

bool parse_log_level(std::string_view text, LogLevel& out) {
  static constexpr std::pair<std::string_view, LogLevel> names[] = {{"debug", LogLevel::Debug},
                                                                    {"info", LogLevel::Info},
                                                                    {"warn", LogLevel::Warn},
                                                                    {"error", LogLevel::Error},
                                                                    {"off", LogLevel::Off}};
  for (auto& [name, level] : names)
    if (name == text) {
      out = level;
      return true;
    }
  // On failure `out` keeps the caller's value. Matching is exact, so "INFO" is rejected.
  return false;
}

Log::Log() { rebuild(); }
Log::~Log() = default;

void Log::rebuild() {
  std::vector<spdlog::sink_ptr> sinks;
  if (stderr_) {
    sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_st>());
    sinks.back()->set_pattern("[%H:%M:%S.%e] [%l] %v");
  }
  if (!file_.empty()) {
    try {
      // spdlog opens in append mode by default, so rebuilding with the same path keeps the lines
      // already there.
      sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_st>(file_));
      // A file outlives the run it describes: its lines carry the date.
      sinks.back()->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    } catch (const std::exception& e) {
      // The cleared path is how open_file() learns of the failure, and it stops later rebuilds
      // from retrying.
      file_.clear();
      fprintf(stderr, "log: cannot open log file: %s\n", e.what());
    }
  }
  logger_ = std::make_shared<spdlog::logger>("reef", sinks.begin(), sinks.end());
  logger_->set_level(to_spd(level_));
  // The log is not written per frame, so every line is flushed: a crash or a kill loses nothing.
  logger_->flush_on(spdlog::level::trace);
}

void Log::set_level(LogLevel level) {
  level_ = level;
  logger_->set_level(to_spd(level));
}

void Log::set_stderr(bool on) {
  stderr_ = on;
  rebuild();
}

bool Log::open_file(const std::string& path) {
  file_ = path;
  rebuild();
  if (file_.empty()) {
    // Runs after the rebuild, so the line reaches the new logger.
    error("cannot open the log file {}", path);
    return false;
  }
  return true;
}

bool Log::contains(std::string_view needle) const {
  for (auto& l : captured_)
    if (l.text.find(needle) != std::string::npos) return true;
  return false;
}

int Log::count(LogLevel level) const {
  int n = 0;
  for (auto& l : captured_) n += l.level == level;
  return n;
}

void Log::write(LogLevel level, std::string_view text) {
  ++written_[static_cast<int>(level)];
  if (capture_) captured_.push_back({level, std::string(text)});
  // The text goes in as an argument, so braces in it are not parsed as a format.
  logger_->log(to_spd(level), "{}", text);
}

}  // namespace reef
