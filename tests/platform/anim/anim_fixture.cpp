/*
 * Implements the recorder and the clip and scene helpers of the animation tests. Events call
 * EventLog's operations by the names registered here, and each call is stored with the game time,
 * so tests can check both order and moment.
 */
#include "tests/platform/anim/anim_fixture.hpp"

#include "platform/runtime/registry.hpp"

namespace reef::anim_test {

size_t EventLog::count(const std::string& op) const {
  size_t n = 0;
  for (auto& c : calls) n += c.op == op;
  return n;
}

void EventLog::record(std::string op, std::string arg) {
  calls.push_back({std::move(op), std::move(arg), runtime().time().time});
}

void EventLog::PlayNext(const std::string& clip) {
  // Recorded before the switch, so the log keeps the order in which things happened.
  record("PlayNext", clip);
  get_component<Animation>()->play(clip);
}

REEF_COMPONENT(EventLog) {
  t.op("Say", &EventLog::Say);
  t.op("Hit", &EventLog::Hit);
  t.op("Ping", &EventLog::Ping);
  t.op("PlayNext", &EventLog::PlayNext);
}

std::shared_ptr<const AnimClip> clip_from(const std::string& json) {
  AnimClipRead read = parse_clip(json, "inline.clip.json");
  EXPECT_TRUE(read.clip) << read.error;
  return read.clip;
}

std::shared_ptr<const AnimClip> ramp_clip(const std::string& name, const std::string& wrap, float length) {
  std::string l = std::to_string(length);
  return clip_from(R"({"name": ")" + name + R"(", "wrap": ")" + wrap + R"(", "length": )" + l +
                   R"(, "tracks": [{"position": [{"t": 0, "v": [0, 0, 0]}, {"t": )" + l + ", \"v\": [" + l +
                   ", 0, 0]}]}]}");
}

void AnimGame::load(const std::string& objects) {
  bool ok = game.load("{\"objects\": " + objects + "}");
  // ASSERT_TRUE leaves only this function, so the calling test runs on after a failed load.
  ASSERT_TRUE(ok) << (game.log().captured().empty() ? "" : game.log().captured().front().text);
}

}  // namespace reef::anim_test
