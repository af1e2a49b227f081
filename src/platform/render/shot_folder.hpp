#pragma once
// Numbered screenshots in one folder: shot-00001.png, shot-00002.png, ... Numbering carries on after
// the shots already there, so earlier ones are never overwritten.
#include <optional>
#include <string>

#include "platform/render/pixel_image.hpp"

namespace reef {
class Log;
}

namespace reef::render {

class ShotFolder {
 public:
  // `folder` is made on the first save when missing (the game passes <data folder>/shots/).
  ShotFolder(std::string folder, Log& log);

  // Writes the next numbered shot; its path, or nullopt with an error line naming it.
  std::optional<std::string> save(const Image& image);

 private:
  bool prepare();

  std::string folder_;
  Log& log_;
  int next_ = 0;  // 0 until the folder has been looked at
};

}  // namespace reef::render
