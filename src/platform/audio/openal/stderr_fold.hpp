#pragma once
// The sound libraries (ALSA, OpenAL Soft) print their own complaints on stderr while a device
// opens, before the game can say the one thing that matters. While a StderrFold lives, stderr goes
// to a scratch file; lines() hands those lines back for the game's log.
#include <string>
#include <vector>

namespace reef {

class StderrFold {
 public:
  StderrFold();
  ~StderrFold();
  StderrFold(const StderrFold&) = delete;
  StderrFold& operator=(const StderrFold&) = delete;

  // Restores stderr and returns what was written meanwhile, one entry a line.
  std::vector<std::string> lines();

 private:
  void restore();
  int saved_ = -1;
  void* file_ = nullptr;  // FILE*
};

}  // namespace reef
