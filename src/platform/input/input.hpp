#pragma once
// Touch, pointer and keyboard input, polled once a frame.
//
//   Touch list ....... touches(): finger id, phase, position in pixels from the BOTTOM-LEFT corner,
//                      movement since the last frame. With no touch screen the left mouse button
//                      is finger 0, so touch-driven code plays with a mouse.
//   Pointer .......... pointer_down/held/up(button) this frame, pointer_position()
//   Keys ............. key_down(key) went down this frame, key_held(key), key_up(key)
//   Feeding .......... handle_event(SDL_Event) from the window, or the inject_* calls in tests;
//                      begin_frame() turns what arrived since the last frame into this frame's state
#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/runtime/system.hpp"

union SDL_Event;

namespace reef {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int finger_id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{};        // pixels from the bottom-left corner
  Vec2 delta_position{};  // movement since the last frame
};

enum class Key {
  Unknown,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Space,
  Escape,
  Return,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  Left,
  Right,
  Up,
  Down,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

enum class PointerButton { Left, Right, Middle };

class Input {
 public:
  // --- This frame ----------------------------------------------------------------------------
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* touch_by_id(int finger_id) const;
  bool pointer_down(PointerButton b) const { return pointer_[idx(b)].down; }
  bool pointer_held(PointerButton b) const { return pointer_[idx(b)].held; }
  bool pointer_up(PointerButton b) const { return pointer_[idx(b)].up; }
  Vec2 pointer_position() const { return pointer_position_; }
  bool key_down(Key k) const { return keys_[ki(k)].down; }
  bool key_held(Key k) const { return keys_[ki(k)].held; }
  bool key_up(Key k) const { return keys_[ki(k)].up; }

  // --- Feeding -------------------------------------------------------------------------------
  // The screen's size in pixels, to turn window coordinates (top-left origin) into ours.
  void set_screen_size(int width, int height);
  void handle_event(const SDL_Event& e);
  void begin_frame();

  // Synthetic input (tests, the autoplayer), in our coordinates; takes effect at begin_frame().
  void inject_touch_down(int finger_id, Vec2 position);
  void inject_touch_move(int finger_id, Vec2 position);
  void inject_touch_up(int finger_id, Vec2 position);
  void inject_touch_cancel(int finger_id);
  void inject_pointer(PointerButton b, bool down, Vec2 position);
  void inject_pointer_move(Vec2 position);
  void inject_key(Key k, bool down);

 private:
  enum class EventKind {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    PointerDown,
    PointerUp,
    PointerMove,
    KeyDown,
    KeyUp
  };
  struct Event {
    EventKind kind;
    int id = 0;  // finger, button or key
    Vec2 position{};
  };
  struct ButtonState {
    bool down = false, held = false, up = false;
  };
  struct Finger {
    int id;
    Vec2 position;
    Vec2 frame_start;
    TouchPhase phase;
    bool end_next_frame = false;  // began and ended within one frame: Began now, Ended next
    bool cancel = false;
  };
  static size_t idx(PointerButton b) { return static_cast<size_t>(b); }
  static size_t ki(Key k) { return static_cast<size_t>(k); }
  void finger_event(const Event& e);
  int finger_for_touch(int64_t sdl_finger);

  std::vector<Event> pending_;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::array<ButtonState, 3> pointer_{};
  std::array<ButtonState, static_cast<size_t>(Key::Count)> keys_{};
  Vec2 pointer_position_{};
  int width_ = 1280, height_ = 720;
  bool saw_touch_device_ = false;
  std::vector<int64_t> sdl_fingers_;  // SDL finger ids by our finger id
};

// Polls input at the frame's input step (after the window has delivered its events).
class InputSystem : public System {
 public:
  void poll_input(Runtime& rt) override;
};

}  // namespace reef
