#include "tests/kit/temp_dir.hpp"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace reef::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "reef-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder under " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace reef::testing
