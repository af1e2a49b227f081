#pragma once
// Touch, pointer and keyboard input, polled once a frame.
//
//   Touch list ....... touches(): finger id, phase, position in pixels from the BOTTOM-LEFT corner,
//                      movement since the last frame. With no touch screen the left mouse button
//                      is finger 0, so touch-driven code plays with a mouse.
//   Pointer .......... pointer_down/held/up(button) this frame, pointer_position()
//   Keys ............. key_down(key) went down this frame, key_held(key), key_up(key)
//   Mouse look ....... mouse_motion() this frame (relative, also while captured), wheel() steps;
//                      set_pointer_capture(on) hides and holds the pointer (relative mode). While
//                      captured the left button is no finger, so it can fire instead of tapping.
//   Focus ............ focused(), focus_lost() / focus_gained() this frame. Losing focus releases
//                      the capture and every held key and button (their key-ups go elsewhere).
//   Gamepads ......... SDL game controllers, merged as one pad: pad_down/held/up(button),
//                      pad_axis(axis) with a dead zone, pad_axis_raw(axis) without; plugging and unplugging
//                      is survived, a pad pulled out releases what it held
//   Feeding .......... handle_event(SDL_Event) from the window, or the inject_* calls in tests;
//                      begin_frame() turns what arrived since the last frame into this frame's state
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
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

// In SDL's game-controller order (Xbox names: A is the bottom face button).
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};

// Sticks -1..1 with +Y pushed up (away from the player); triggers 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// Opens and closes SDL's game controllers for Input (pad_devices.cpp).
class PadDevices;

class Input {
 public:
  // A stick at rest never reads quite 0; a trigger rests nearer its end. Axes within these read 0
  // from pad_axis(), the rest is stretched to fill 0..1 again.
  static constexpr float kStickDeadZone = 0.2f, kTriggerDeadZone = 0.1f;

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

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
  // Pixels the mouse moved this frame, +Y up; wheel steps this frame, + away from the player.
  Vec2 mouse_motion() const { return mouse_motion_; }
  float wheel() const { return wheel_; }
  bool focused() const { return focused_; }
  bool focus_lost() const { return focus_lost_; }
  bool focus_gained() const { return focus_gained_; }
  bool pointer_captured() const { return captured_; }
  int pads_connected() const { return static_cast<int>(pads_.size()); }
  bool pad_down(PadButton b) const { return pad_buttons_[pi(b)].down; }
  bool pad_held(PadButton b) const { return pad_buttons_[pi(b)].held; }
  bool pad_up(PadButton b) const { return pad_buttons_[pi(b)].up; }
  float pad_axis(PadAxis a) const { return pad_axes_[static_cast<size_t>(a)]; }
  // The same axis of all pads merged (the one pushed furthest), before the dead zone.
  float pad_axis_raw(PadAxis a) const { return pad_axes_raw_[static_cast<size_t>(a)]; }
  // An axis past half way toward + (a trigger pulled) as a button: went past, is past, came back.
  bool pad_axis_down(PadAxis a) const { return pad_pulled_[static_cast<size_t>(a)].down; }
  bool pad_axis_held(PadAxis a) const { return pad_pulled_[static_cast<size_t>(a)].held; }
  bool pad_axis_up(PadAxis a) const { return pad_pulled_[static_cast<size_t>(a)].up; }

  // --- Pointer capture -----------------------------------------------------------------------
  // Captures (relative mouse mode) or releases the pointer; refused while the window has no
  // focus. The backend does the deed (SDL's relative mode in the program, nothing in tests).
  bool set_pointer_capture(bool on);
  void set_capture_backend(std::function<bool(bool)> backend) { capture_backend_ = std::move(backend); }
  // Starts SDL's game-controller service so pads already plugged in and plugged later arrive as
  // events; false with the reason when it cannot start (the game plays on without pads).
  bool start_gamepads(std::string& why);
  bool gamepads_started() const;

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
  void inject_mouse_motion(Vec2 delta);
  void inject_wheel(float steps);
  void inject_focus(bool focused);
  void inject_pad_added(int pad);
  void inject_pad_removed(int pad);
  void inject_pad_button(int pad, PadButton b, bool down);
  void inject_pad_axis(int pad, PadAxis a, float value);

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
    KeyUp,
    MouseMotion,
    Wheel,
    FocusGained,
    FocusLost,
    PadAdded,
    PadRemoved,
    PadButtonDown,
    PadButtonUp,
    PadAxisMotion
  };
  struct Event {
    EventKind kind;
    int id = 0;       // finger, button, key or pad
    Vec2 position{};  // also: motion, wheel steps in x, (button or axis, value) of a pad
  };
  struct Pad {
    int id;
    std::array<bool, static_cast<size_t>(PadButton::Count)> held{};
    std::array<float, static_cast<size_t>(PadAxis::Count)> axes{};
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
  static size_t pi(PadButton b) { return static_cast<size_t>(b); }
  void finger_event(const Event& e);
  void pad_event(const Event& e);
  void release_all();
  void merge_pads();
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
  Vec2 mouse_motion_{};
  float wheel_ = 0;
  bool focused_ = true;
  bool focus_lost_ = false, focus_gained_ = false;
  bool captured_ = false;
  std::function<bool(bool)> capture_backend_;
  std::vector<Pad> pads_;
  std::array<ButtonState, static_cast<size_t>(PadButton::Count)> pad_buttons_{};
  std::array<float, static_cast<size_t>(PadAxis::Count)> pad_axes_{};
  std::array<float, static_cast<size_t>(PadAxis::Count)> pad_axes_raw_{};
  std::array<ButtonState, static_cast<size_t>(PadAxis::Count)> pad_pulled_{};
  std::unique_ptr<PadDevices> devices_;
};

// Polls input at the frame's input step (after the window has delivered its events).
class InputSystem : public System {
 public:
  void poll_input(Runtime& rt) override;
};

}  // namespace reef
