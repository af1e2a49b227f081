#pragma once
// A fresh folder under the system's temp folder, removed with everything in it at the end.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace reef::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

  // Writes a file inside the folder and returns its path.
  std::string write(const std::string& name, std::span<const uint8_t> bytes) const;
  std::string write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

}  // namespace reef::testing
