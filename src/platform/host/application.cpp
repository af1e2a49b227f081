/*
 * Serves the game's requests about screen, quitting and files by way of the Runtime; sizes are
 * looked up afresh on each call and are 0 without a ScreenSize service.
 */
#include "platform/host/application.hpp"

#include <fstream>

#include "platform/host/screen_size.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

Application* application(Runtime& rt) { return rt.service<Application>(); }

int Application::screen_width() const {
  auto* s = rt_.service<ScreenSize>();
  return s ? s->width : 0;
}

int Application::screen_height() const {
  auto* s = rt_.service<ScreenSize>();
  return s ? s->height : 0;
}

void Application::quit() { rt_.request_quit(); }

bool Application::write_file(std::string_view relative, std::span<const uint8_t> bytes) {
  std::filesystem::path rel(relative);
  bool escapes = relative.empty() || rel.is_absolute();
  // Compares whole path components, so "a/../b" is refused even though it stays inside, while a
  // name like "a..b" passes.
  for (auto& part : rel) escapes = escapes || part == "..";
  if (escapes) {
    rt_.log().error("refused to write \"{}\": files go inside the data folder", relative);
    return false;
  }
  std::filesystem::path file = data_ / rel;
  // The error code is not examined: if the folder is missing, opening the file fails and the check
  // below reports it.
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error shows in the stream state tested next.
  out.close();
  if (!out) {
    rt_.log().error("cannot write {}", file.string());
    return false;
  }
  return true;
}

}  // namespace reef
