#pragma once
// Timed sequences: C++20 coroutines that wait between their steps.
//
//   Sequence butttonClick(std::string name) {
//     sound->_BtnSound();
//     co_await wait_seconds(0.1f);
//     act(name);
//   }
//   start_sequence(butttonClick("Play"));
//
// Waits: next_frame(), wait_seconds(s) (game time), wait_real_seconds(s), next_physics_step(),
// end_of_frame(), and `co_await other_sequence()` to run another sequence to its end. A sequence
// belongs to the component that started it; it stops when that component is destroyed or its
// object deactivated. Write sequences as member functions: the coroutine keeps `this`, and the
// engine destroys the coroutine before the component.
#include <coroutine>
#include <cstdint>
#include <utility>

namespace reef {

class Scheduler;

struct SequenceId {
  uint32_t index = 0;
  uint32_t generation = 0;
  friend bool operator==(SequenceId, SequenceId) = default;
};

class Sequence {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    SequenceId id{};
    std::coroutine_handle<> continuation;  // the sequence awaiting this one, if any
    bool failed = false;  // an exception escaped; the scheduler logs it and ends the whole sequence

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation && !p.failed) return p.continuation;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() { reset(); }

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a sequence runs it, inside the awaiting one, to its end.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      auto& c = child.promise();
      c.scheduler = parent.promise().scheduler;
      c.id = parent.promise().id;
      c.continuation = parent;
      return child;
    }
    void await_resume() noexcept {}
  };
  Awaiter operator co_await() && { return Awaiter{handle_}; }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

enum class WaitKind { NextFrame, GameTime, RealTime, PhysicsStep, EndOfFrame };

// The awaitable behind next_frame(), wait_seconds() and the rest.
struct Wait {
  WaitKind kind;
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

inline Wait next_frame() { return {WaitKind::NextFrame}; }
inline Wait wait_seconds(double s) { return {WaitKind::GameTime, s}; }
inline Wait wait_real_seconds(double s) { return {WaitKind::RealTime, s}; }
inline Wait next_physics_step() { return {WaitKind::PhysicsStep}; }
inline Wait end_of_frame() { return {WaitKind::EndOfFrame}; }

}  // namespace reef
