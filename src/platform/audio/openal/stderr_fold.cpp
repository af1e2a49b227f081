/*
 * Swaps file descriptor 2 itself for a scratch file, so text that C libraries write is caught too;
 * the saved descriptor goes back once, through lines() or the destructor, whichever runs first.
 */
#include "platform/audio/openal/stderr_fold.hpp"

#include <unistd.h>

#include <cstdio>

namespace reef {

StderrFold::StderrFold() {
  std::FILE* f = std::tmpfile();
  if (!f) return;  // nothing to fold into: the lines stay on stderr
  std::fflush(stderr);
  saved_ = dup(STDERR_FILENO);
  if (saved_ < 0 || dup2(fileno(f), STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    saved_ = -1;
    std::fclose(f);
    return;
  }
  file_ = f;
}

StderrFold::~StderrFold() {
  restore();
  if (file_) std::fclose(static_cast<std::FILE*>(file_));
}

void StderrFold::restore() {
  if (saved_ < 0) return;
  // Flushed before the descriptor goes back, so text still buffered lands in the scratch file and
  // not on the real stderr.
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;
}

std::vector<std::string> StderrFold::lines() {
  restore();
  std::vector<std::string> out;
  auto* f = static_cast<std::FILE*>(file_);
  if (!f) return out;
  std::rewind(f);
  std::string line;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
    } else if (!line.empty()) {
      out.push_back(std::move(line));
      line.clear();
    }
  }
  if (!line.empty()) out.push_back(std::move(line));
  return out;
}

}  // namespace reef
