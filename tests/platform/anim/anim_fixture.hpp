#pragma once
// What the animation tests share: a game on the test assets of this folder, clips written inline,
// and a component that records the operations animation events call on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/anim_clip_file.hpp"
#include "platform/anim/animation.hpp"
#include "platform/anim/animator.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::anim_test {

inline const std::string kAssets = REEF_SOURCE_DIR "/tests/platform/anim/assets";

// Records each call with the game time it came at.
class EventLog : public Component {
 public:
  struct Call {
    std::string op;
    std::string arg;
    double time;
  };
  std::vector<Call> calls;
  void Say(const std::string& what) { record("Say", what); }
  void Hit(int amount) { record("Hit", std::to_string(amount)); }
  void Ping() { record("Ping", ""); }
  // Plays another clip of the object's Animation from inside an event.
  void PlayNext(const std::string& clip);
  size_t count(const std::string& op) const;

 private:
  void record(std::string op, std::string arg);
};

// A clip from inline JSON; fails the test when it does not read.
std::shared_ptr<const AnimClip> clip_from(const std::string& json);

// A clip of `length` seconds moving the object's x from 0 to `length`, so x shows the clip time.
std::shared_ptr<const AnimClip> ramp_clip(const std::string& name, const std::string& wrap, float length = 1);

struct AnimGame : ::testing::Test {
  reef::testing::TestGame game{kAssets};

  // Loads objects (a JSON list) as the scene; fails the test with the first fault otherwise.
  void load(const std::string& objects);
  float x(const std::string& path) { return game.find(path)->transform().local_position().x; }
  float y(const std::string& path) { return game.find(path)->transform().local_position().y; }
};

}  // namespace reef::anim_test
