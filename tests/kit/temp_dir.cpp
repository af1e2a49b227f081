/*
 * Creates a uniquely named folder on construction, writes test files into it on request and
 * deletes the tree on destruction.
 */
#include "tests/kit/temp_dir.hpp"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace reef::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "reef-test-XXXXXX").string();
  // mkdtemp overwrites the six X characters in place, so pattern holds the real path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder under " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  // With ec, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& name, std::span<const uint8_t> bytes) const {
  std::ofstream out(file(name), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file(name);
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
  return write(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace reef::testing
