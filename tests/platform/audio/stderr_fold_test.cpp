// What a library prints on stderr while folded comes back as lines, and stderr is itself again.
#include "platform/audio/openal/stderr_fold.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

namespace {

TEST(StderrFold, LinesWrittenMeanwhileComeBackAndStderrIsRestored) {
  std::vector<std::string> lines;
  {
    reef::StderrFold fold;
    std::fprintf(stderr, "ALSA lib: no card\n\nAL lib: (EE) no device");
    (void)!write(STDERR_FILENO, "\nraw\n", 5);
    lines = fold.lines();
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"ALSA lib: no card", "AL lib: (EE) no device", "raw"}));
  reef::StderrFold empty;
  EXPECT_TRUE(empty.lines().empty());
  EXPECT_NE(std::fprintf(stderr, "%s", ""), -1);
}

}  // namespace
