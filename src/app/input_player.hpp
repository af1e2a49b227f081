#pragma once
// Plays timed input into the engine's input service, the way fingers and keys arrive from the
// window: script events when their moment comes, and the presses, moves and lifts the autoplayer
// asks for. Pad lines play as pad 0, plugged in before the first of them. A widget action presses the
// widget's centre; a widget that is missing, has no place on screen or is not interactable at that moment is
// logged and counted as missed.
#include <string>
#include <vector>

#include "app/input_script.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::app {

class InputPlayer {
 public:
  explicit InputPlayer(Runtime& rt) : rt_(rt) {}

  void set_script(std::vector<ScriptEvent> events) { script_ = std::move(events); }
  // Delivers every script event that is due and moves the fingers of running holds and drags.
  // Call it before each frame.
  void before_frame();
  // True once an `end` line has been played.
  bool end_reached() const { return end_reached_; }

  // --- What the autoplayer does, at once ------------------------------------------------------
  // Presses the target and keeps it held; the finger, or -1 when missed.
  int press(const WidgetTarget& target, const std::string& what);
  void move(int finger, Vec2 position);
  void release(int finger);
  // Press now, lift in the next frame.
  bool tap(const WidgetTarget& target, const std::string& what);
  // Where a widget is pressed (its rectangle's centre); false when it cannot be pressed now.
  bool locate(const WidgetTarget& target, Vec2& point, std::string& why) const;

  // Touch, pointer, key, pad and mouse events delivered, and widget actions that missed (counted in both).
  int events() const { return events_; }
  int missed() const { return missed_; }
  // What missed before the coming frame, for a recording.
  const std::vector<std::string>& missed_now() const { return missed_now_; }

 private:
  struct Stroke {
    int finger;
    Vec2 from, by;
    double start_time;
    long long start_frame;
    double seconds;
    bool drag;
  };
  void play(const ScriptEvent& e);
  void miss(const std::string& why);
  void lift(int finger, Vec2 position);
  void advance_strokes();
  int free_finger() const;
  void mark(int finger, bool busy);
  Input& input() const;
  // The input service with pad 0 plugged in.
  Input& pad();

  Runtime& rt_;
  std::vector<ScriptEvent> script_;
  size_t next_ = 0;  // lines before it have all played
  std::vector<bool> played_;
  std::vector<Stroke> strokes_;
  std::vector<int> busy_;  // fingers that are down
  std::vector<std::pair<int, Vec2>> lift_next_frame_;
  std::vector<std::string> missed_now_;
  int events_ = 0;
  int missed_ = 0;
  bool end_reached_ = false;
  bool pad_plugged_ = false;
};

}  // namespace reef::app
