#pragma once
// Services of the application around the game: the screen's size, the orientation setting (a
// phone's; nothing happens on a desktop), quitting, the data folder and writing files into it.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace reef {

class Runtime;

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };

class Application {
 public:
  Application(Runtime& rt, std::filesystem::path data_folder) : rt_(rt), data_(std::move(data_folder)) {}

  int screen_width() const;
  int screen_height() const;
  ScreenOrientation orientation() const { return orientation_; }
  // Kept for the game to read back; a desktop window does not turn.
  void set_orientation(ScreenOrientation o) { orientation_ = o; }
  // Ends the run after the current frame.
  void quit();
  const std::filesystem::path& data_folder() const { return data_; }
  // Writes `bytes` to `relative` inside the data folder (folders made as needed). Refuses absolute
  // paths and ".." (an error line, false), so a name from outside cannot write elsewhere.
  bool write_file(std::string_view relative, std::span<const uint8_t> bytes);

 private:
  Runtime& rt_;
  std::filesystem::path data_;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

// The running game's application services, or null.
Application* application(Runtime& rt);

}  // namespace reef
