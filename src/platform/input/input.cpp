#include "platform/input/input.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/runtime/runtime.hpp"

namespace reef {

namespace {

Key key_from_sdl(SDL_Keycode k) {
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
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

const Touch* Input::touch_by_id(int finger_id) const {
  for (auto& t : touches_)
    if (t.finger_id == finger_id) return &t;
  return nullptr;
}

void Input::set_screen_size(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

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
  auto window_point = [&](int x, int y) {
    return Vec2{static_cast<float>(x), static_cast<float>(height_ - y)};
  };
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      saw_touch_device_ = true;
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
      if (b == 0 && !saw_touch_device_)
        pending_.push_back({down ? EventKind::TouchDown : EventKind::TouchUp, 0, p});
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Vec2 p = window_point(e.motion.x, e.motion.y);
      pending_.push_back({EventKind::PointerMove, 0, p});
      if ((e.motion.state & SDL_BUTTON_LMASK) && !saw_touch_device_)
        pending_.push_back({EventKind::TouchMove, 0, p});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      Key k = key_from_sdl(e.key.keysym.sym);
      if (k == Key::Unknown) break;
      pending_.push_back(
          {e.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp, static_cast<int>(k), {}});
      break;
    }
    default: break;
  }
}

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

void Input::finger_event(const Event& e) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.id; });
  switch (e.kind) {
    case EventKind::TouchDown:
      if (it != fingers_.end()) break;  // already down
      fingers_.push_back({e.id, e.position, e.position, TouchPhase::Began});
      break;
    case EventKind::TouchMove:
      if (it == fingers_.end() || it->end_next_frame) break;
      it->position = e.position;
      if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      break;
    case EventKind::TouchUp:
    case EventKind::TouchCancel: {
      if (it == fingers_.end()) break;
      bool cancel = e.kind == EventKind::TouchCancel;
      if (!cancel) it->position = e.position;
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
    f.frame_start = f.position;
    if (f.end_next_frame) {
      f.phase = f.cancel ? TouchPhase::Canceled : TouchPhase::Ended;
      f.end_next_frame = false;
    } else {
      f.phase = TouchPhase::Stationary;
    }
  }
  for (auto& b : pointer_) b.down = b.up = false;
  for (auto& k : keys_) k.down = k.up = false;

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
        if (!keys_[e.id].held) keys_[e.id].down = true;
        keys_[e.id].held = true;
        break;
      case EventKind::KeyUp:
        keys_[e.id].up = true;
        keys_[e.id].held = false;
        break;
      default: finger_event(e); break;
    }
  }
  pending_.clear();

  touches_.clear();
  for (auto& f : fingers_) touches_.push_back({f.id, f.phase, f.position, f.position - f.frame_start});
}

void InputSystem::poll_input(Runtime& rt) {
  if (Input* input = rt.service<Input>()) input->begin_frame();
}

}  // namespace reef
