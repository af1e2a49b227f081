// A script plays a level the way a person would: through the tutorial pages and "Skip", then holds
// the fire button until the one enemy of the level is dead.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/play_session.hpp"
#include "level/Scene_Controller.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::app {
namespace {

constexpr const char* kScript = R"(# the tutorial, the start pop-up, then fire
1.0 tap Next1
1.4 tap Next2
1.8 tap Next3
2.2 tap Next4
2.6 tap Next5
3.0 tap Next6
3.5 tap Skip
6.0 hold Fire 6
)";

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(MissionScript, TapsThroughTheTutorialAndFiresUntilTheEnemyDies) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(read_file(REEF_SOURCE_DIR "/tests/play/fixtures/one_enemy.json")));
  const std::string script =
      std::filesystem::temp_directory_path() / ("reef-mission-" + std::to_string(::getpid()));
  std::ofstream(script) << kScript;
  PlayOptions options;
  options.input = script;
  PlaySession session(game.rt(), options, true, true);
  ASSERT_TRUE(session.prepare());
  auto* controller = game.get<game::Scene_Controller>("Scene Controller");
  ASSERT_NE(controller, nullptr);
  // Frames, not game time: the complete panel stops time.
  for (int frame = 0; frame < 60 * 16; ++frame) {
    session.before_frame();
    game.rt().frame();
    session.after_frame();
  }
  nlohmann::json report;
  session.report(report);
  EXPECT_EQ(report["input_missed"], 0);
  EXPECT_EQ(controller->enemies_killed(), 1);
  std::filesystem::remove(script);
}

}  // namespace
}  // namespace reef::app
