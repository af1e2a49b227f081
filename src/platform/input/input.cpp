/*
 * Gathers window events and injected input in one queue, and once a frame turns that queue into
 * the state the game reads. Handling an event mostly converts it to this code's coordinates and
 * ids and queues it; losing focus also frees the pointer at once. Starting a frame clears the last
 * frame's edges, applies the queue in arrival order, then rebuilds the touch list. Events must
 * therefore be delivered before the frame starts, and edge flags hold until the next one.
 */
#include "platform/input/input.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/input/pad_devices.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

namespace {

Key key_from_sdl(SDL_Keycode k) {
  // The three ranges rely on Key listing letters, digits and function keys in the same unbroken
  // order as SDL's codes: SDLK_c is SDLK_a + 2, which gives Key::C.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN: return Key::Return;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return Key::Unknown;
  }
}

int button_from_sdl(uint8_t b) {
  // The results follow PointerButton's order and index pointer_, which has three entries. Other
  // buttons give -1, which the caller drops.
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Stretches what lies beyond the zone so the value grows from 0 at its edge instead of jumping.
// With a zone of 0.2, -0.6 becomes 0.4 / 0.8 = 0.5, and the sign is put back to give -0.5.
float dead_zoned(float v, float zone) {
  float m = std::fabs(v);
  if (m <= zone) return 0;
  return std::copysign(std::min(1.0f, (m - zone) / (1 - zone)), v);
}

float sdl_axis_value(SDL_GameControllerAxis axis, Sint16 raw) {
  // The raw range reaches -32768, which divides to slightly less than -1, hence the clamp.
  float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  // SDL's sticks grow downward; ours grow up, like the screen's y.
  return axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY ? -v : v;
}

}  // namespace

Input::Input() : devices_(std::make_unique<PadDevices>()) {}
// Defined here because destroying the unique_ptr needs the full PadDevices type, which the header
// only declares.
Input::~Input() = default;

bool Input::start_gamepads(std::string& why) { return devices_->start(why); }
bool Input::gamepads_started() const { return devices_->started(); }

bool Input::set_pointer_capture(bool on) {
  if (on && !focused_) return false;
  if (on == captured_) return true;
  // The state changes only once the backend agrees. With no backend set, the request simply
  // succeeds.
  if (capture_backend_ && !capture_backend_(on)) return false;
  captured_ = on;
  return true;
}

// The result points into touches_, which begin_frame() rebuilds, so it must not be kept past the
// frame. Null means no such finger in this frame.
const Touch* Input::touch_by_id(int finger_id) const {
  for (auto& t : touches_)
    if (t.finger_id == finger_id) return &t;
  return nullptr;
}

void Input::set_screen_size(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

// Maps SDL's finger ids to small ones, reusing the lowest free slot, marked -1. If SDL fingers 70
// and 90 hold 0 and 1 and 70 lifts, the next finger gets 0 while 90 keeps 1.
int Input::finger_for_touch(int64_t sdl_finger) {
  for (size_t i = 0; i < sdl_fingers_.size(); ++i)
    if (sdl_fingers_[i] == sdl_finger) return static_cast<int>(i);
  for (size_t i = 0; i < sdl_fingers_.size(); ++i)
    if (sdl_fingers_[i] == -1) {
      sdl_fingers_[i] = sdl_finger;
      return static_cast<int>(i);
    }
  sdl_fingers_.push_back(sdl_finger);
  return static_cast<int>(sdl_fingers_.size() - 1);
}

void Input::handle_event(const SDL_Event& e) {
  // Mouse positions arrive in pixels from the top, so y is flipped: at height 720, y 20 becomes
  // 700.
  auto window_point = [&](int x, int y) {
    return Vec2{static_cast<float>(x), static_cast<float>(height_ - y)};
  };
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Nothing resets this, so from the first touch on the mouse no longer stands in for finger
      // 0.
      saw_touch_device_ = true;
      // Touch positions arrive as fractions of the window, from the top: y 0.25 at height 720
      // becomes 540.
      Vec2 p{e.tfinger.x * width_, (1.0f - e.tfinger.y) * height_};
      int id = finger_for_touch(static_cast<int64_t>(e.tfinger.fingerId));
      if (e.type == SDL_FINGERDOWN) pending_.push_back({EventKind::TouchDown, id, p});
      if (e.type == SDL_FINGERMOTION) pending_.push_back({EventKind::TouchMove, id, p});
      if (e.type == SDL_FINGERUP) {
        pending_.push_back({EventKind::TouchUp, id, p});
        sdl_fingers_[id] = -1;  // the id can be given to the next finger
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a touch
      int b = button_from_sdl(e.button.button);
      if (b < 0) break;
      Vec2 p = window_point(e.button.x, e.button.y);
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      pending_.push_back({down ? EventKind::PointerDown : EventKind::PointerUp, b, p});
      if (b == 0 && !saw_touch_device_ && !captured_)
        pending_.push_back({down ? EventKind::TouchDown : EventKind::TouchUp, 0, p});
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // Queued before the capture test, because a captured pointer must still report relative
      // motion.
      pending_.push_back({EventKind::MouseMotion,
                          0,
                          {static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)}});
      if (captured_) break;  // a captured pointer stays where it was
      Vec2 p = window_point(e.motion.x, e.motion.y);
      pending_.push_back({EventKind::PointerMove, 0, p});
      if ((e.motion.state & SDL_BUTTON_LMASK) && !saw_touch_device_)
        pending_.push_back({EventKind::TouchMove, 0, p});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped here, as a held key has not been pressed again.
      if (e.key.repeat) break;
      Key k = key_from_sdl(e.key.keysym.sym);
      if (k == Key::Unknown) break;
      pending_.push_back(
          {e.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp, static_cast<int>(k), {}});
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      float y = static_cast<float>(e.wheel.y);
      // A flipped wheel reports the opposite sign, so it is turned back to keep + away from the
      // player.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      pending_.push_back({EventKind::Wheel, 0, {y, 0}});
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) pending_.push_back({EventKind::FocusGained});
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        pending_.push_back({EventKind::FocusLost});
        set_pointer_capture(false);  // at once: the pointer must be free for the other window
      }
      break;
    case SDL_CONTROLLERDEVICEADDED: {
      // In an added event SDL gives a device index, but in the other pad events an instance id.
      // The pad is queued under the id open() returns, and a negative one is dropped.
      int id = devices_->open(e.cdevice.which);
      if (id >= 0) pending_.push_back({EventKind::PadAdded, id});
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      devices_->close(e.cdevice.which);
      pending_.push_back({EventKind::PadRemoved, e.cdevice.which});
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // PadButton follows SDL's order, so the number carries over unchanged. Buttons past Count
      // have no slot and are ignored.
      if (e.cbutton.button >= static_cast<int>(PadButton::Count)) break;
      pending_.push_back(
          {e.type == SDL_CONTROLLERBUTTONDOWN ? EventKind::PadButtonDown : EventKind::PadButtonUp,
           e.cbutton.which,
           {static_cast<float>(e.cbutton.button), 0}});
      break;
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis >= static_cast<int>(PadAxis::Count)) break;
      auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
      pending_.push_back({EventKind::PadAxisMotion,
                          e.caxis.which,
                          {static_cast<float>(axis), sdl_axis_value(axis, e.caxis.value)}});
      break;
    }
    default: break;
  }
}

// The injected events join the same queue as the window's, so both take effect in the order they
// were added.
void Input::inject_touch_down(int id, Vec2 p) { pending_.push_back({EventKind::TouchDown, id, p}); }
void Input::inject_touch_move(int id, Vec2 p) { pending_.push_back({EventKind::TouchMove, id, p}); }
void Input::inject_touch_up(int id, Vec2 p) { pending_.push_back({EventKind::TouchUp, id, p}); }
void Input::inject_touch_cancel(int id) { pending_.push_back({EventKind::TouchCancel, id, {}}); }
void Input::inject_pointer(PointerButton b, bool down, Vec2 p) {
  pending_.push_back({down ? EventKind::PointerDown : EventKind::PointerUp, static_cast<int>(b), p});
}
void Input::inject_pointer_move(Vec2 p) { pending_.push_back({EventKind::PointerMove, 0, p}); }
void Input::inject_key(Key k, bool down) {
  pending_.push_back({down ? EventKind::KeyDown : EventKind::KeyUp, static_cast<int>(k), {}});
}

void Input::inject_mouse_motion(Vec2 d) { pending_.push_back({EventKind::MouseMotion, 0, d}); }
void Input::inject_wheel(float steps) { pending_.push_back({EventKind::Wheel, 0, {steps, 0}}); }
void Input::inject_focus(bool focused) {
  pending_.push_back({focused ? EventKind::FocusGained : EventKind::FocusLost});
  // Released at once, just as for a real loss of focus.
  if (!focused) set_pointer_capture(false);
}
void Input::inject_pad_added(int pad) { pending_.push_back({EventKind::PadAdded, pad}); }
void Input::inject_pad_removed(int pad) { pending_.push_back({EventKind::PadRemoved, pad}); }
void Input::inject_pad_button(int pad, PadButton b, bool down) {
  pending_.push_back(
      {down ? EventKind::PadButtonDown : EventKind::PadButtonUp, pad, {static_cast<float>(b), 0}});
}
void Input::inject_pad_axis(int pad, PadAxis a, float value) {
  pending_.push_back({EventKind::PadAxisMotion, pad, {static_cast<float>(a), value}});
}

// Runs while the queue is being applied, so input queued after the loss of focus still counts.
// Only held buttons and keys get an up edge; idle ones are left alone.
void Input::release_all() {
  for (auto& b : pointer_)
    if (b.held) b = {false, false, true};
  for (auto& k : keys_)
    if (k.held) k = {false, false, true};
  for (auto& f : fingers_)
    if (f.phase == TouchPhase::Began)
      f.end_next_frame = f.cancel = true;
    else
      f.phase = TouchPhase::Canceled;
}

// A button counts as held while any pad holds it. A second pad pressing the same button gives no
// new down, and up comes when the last one lets go. Edges are only set here, so a quick press and
// release within a frame leaves both.
void Input::merge_pads() {
  for (size_t b = 0; b < pad_buttons_.size(); ++b) {
    bool held = std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.held[b]; });
    ButtonState& s = pad_buttons_[b];
    if (held && !s.held) s.down = true;
    if (!held && s.held) s.up = true;
    s.held = held;
  }
  for (size_t a = 0; a < pad_axes_.size(); ++a) {
    // This comparison needs the triggers to stay last in PadAxis.
    const float zone =
        a >= static_cast<size_t>(PadAxis::LeftTrigger) ? Input::kTriggerDeadZone : Input::kStickDeadZone;
    float v = 0;
    // The furthest push wins whatever its sign: -0.8 beats 0.5. On a tie the earlier pad is kept.
    for (const Pad& p : pads_)
      if (std::fabs(p.axes[a]) > std::fabs(v)) v = p.axes[a];
    pad_axes_raw_[a] = v;
    pad_axes_[a] = dead_zoned(v, zone);
    ButtonState& pulled = pad_pulled_[a];
    // Measured after the dead zone, so a trigger must pass 0.55 raw, since (0.55 - 0.1) / 0.9 =
    // 0.5, and a stick 0.6.
    const bool past = pad_axes_[a] > 0.5f;
    if (past && !pulled.held) pulled.down = true;
    if (!past && pulled.held) pulled.up = true;
    pulled.held = past;
  }
}

void Input::pad_event(const Event& e) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == e.id; });
  switch (e.kind) {
    case EventKind::PadAdded:
      // A pad already listed is not added twice. A new one holds nothing yet, so no merge is
      // needed.
      if (it == pads_.end()) pads_.push_back({e.id});
      return;
    case EventKind::PadRemoved:
      // The merge below no longer finds this pad's buttons held, which is what produces their up
      // edges.
      if (it != pads_.end()) pads_.erase(it);
      break;
    case EventKind::PadButtonDown:
    case EventKind::PadButtonUp: {
      size_t b = static_cast<size_t>(e.position.x);
      // Events from a pad that was not added, or was already removed, are dropped.
      if (it == pads_.end() || b >= pad_buttons_.size()) return;
      it->held[b] = e.kind == EventKind::PadButtonDown;
      break;
    }
    case EventKind::PadAxisMotion: {
      size_t a = static_cast<size_t>(e.position.x);
      if (it == pads_.end() || a >= pad_axes_.size()) return;
      // Injected values are not limited beforehand, so the range is enforced here.
      it->axes[a] = std::clamp(e.position.y, -1.0f, 1.0f);
      break;
    }
    default: return;
  }
  merge_pads();
}

void Input::finger_event(const Event& e) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.id; });
  switch (e.kind) {
    case EventKind::TouchDown:
      if (it != fingers_.end()) break;  // already down
      // The start of the frame equals the position, so a new finger reports no movement unless it
      // also moves within this frame.
      fingers_.push_back({e.id, e.position, e.position, TouchPhase::Began});
      break;
    case EventKind::TouchMove:
      // A finger waiting to end stays where it was lifted.
      if (it == fingers_.end() || it->end_next_frame) break;
      it->position = e.position;
      // Began is kept over Moved, or the game would miss the start of the touch.
      if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      break;
    case EventKind::TouchUp:
    case EventKind::TouchCancel: {
      if (it == fingers_.end()) break;
      bool cancel = e.kind == EventKind::TouchCancel;
      // A cancel carries no position, so the last known one stays.
      if (!cancel) it->position = e.position;
      // A tap shorter than a frame is spread over two: Began now, Ended in the next, gone in the
      // one after. Ending it here would hide the Began.
      if (it->phase == TouchPhase::Began) {
        it->end_next_frame = true;
        it->cancel = cancel;
      } else {
        it->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
      }
      break;
    }
    default: break;
  }
}

void Input::begin_frame() {
  // What ended last frame is gone; the rest stands still unless an event moves it.
  std::erase_if(fingers_, [](const Finger& f) {
    return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
  });
  for (auto& f : fingers_) {
    // Taken before the queue is applied, since the frame's movement is measured from here.
    f.frame_start = f.position;
    if (f.end_next_frame) {
      // Carries out an end put off from the last frame. The finger is listed once more with this
      // phase and erased when the next frame begins.
      f.phase = f.cancel ? TouchPhase::Canceled : TouchPhase::Ended;
      f.end_next_frame = false;
    } else {
      f.phase = TouchPhase::Stationary;
    }
  }
  // Only the edges are cleared; held lasts until a release arrives.
  for (auto& b : pointer_) b.down = b.up = false;
  for (auto& k : keys_) k.down = k.up = false;
  for (auto& b : pad_buttons_) b.down = b.up = false;
  for (auto& b : pad_pulled_) b.down = b.up = false;
  mouse_motion_ = {};
  wheel_ = 0;
  focus_lost_ = focus_gained_ = false;

  // Going in arrival order, a press and release within one frame leave down and up both true and
  // held false.
  for (const Event& e : pending_) {
    switch (e.kind) {
      case EventKind::PointerDown:
        pointer_[e.id].down = pointer_[e.id].held = true;
        pointer_position_ = e.position;
        break;
      case EventKind::PointerUp:
        pointer_[e.id].up = true;
        pointer_[e.id].held = false;
        pointer_position_ = e.position;
        break;
      case EventKind::PointerMove: pointer_position_ = e.position; break;
      case EventKind::KeyDown:
        // A second press without a release in between gives no new down edge.
        if (!keys_[e.id].held) keys_[e.id].down = true;
        keys_[e.id].held = true;
        break;
      case EventKind::KeyUp:
        keys_[e.id].up = true;
        keys_[e.id].held = false;
        break;
      // Several motions can arrive in one frame, so they are added up, as are wheel steps.
      case EventKind::MouseMotion: mouse_motion_ += e.position; break;
      case EventKind::Wheel: wheel_ += e.position.x; break;
      case EventKind::FocusGained: focused_ = focus_gained_ = true; break;
      case EventKind::FocusLost:
        focused_ = false;
        focus_lost_ = true;
        release_all();
        break;
      case EventKind::PadAdded:
      case EventKind::PadRemoved:
      case EventKind::PadButtonDown:
      case EventKind::PadButtonUp:
      case EventKind::PadAxisMotion: pad_event(e); break;
      // What is left is the touch events.
      default: finger_event(e); break;
    }
  }
  pending_.clear();

  touches_.clear();
  // Movement covers the whole frame: a finger going from 100 through 110 to 130 reports 30.
  for (auto& f : fingers_) touches_.push_back({f.id, f.phase, f.position, f.position - f.frame_start});
}

void InputSystem::poll_input(Runtime& rt) {
  // Without an Input service the step does nothing.
  if (Input* input = rt.service<Input>()) input->begin_frame();
}

}  // namespace reef
