#pragma once
// Delayed calls, repeating calls and waiting sequences. Calls and waits on time sit in heaps keyed
// by their due time, so advancing a frame costs only the entries that are due. Everything belongs
// to a component: its entries are dropped when it is gone. A wait never completes in the frame it
// was made in, so `co_await next_frame()` or `wait_seconds(0)` always lets a frame pass.
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "platform/runtime/handle.hpp"
#include "platform/runtime/sequence.hpp"

namespace reef {

class Runtime;

class Scheduler {
 public:
  explicit Scheduler(Runtime& runtime) : runtime_(runtime) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;

  // `fn` runs once when game time reaches now + delay, if `owner` still exists.
  void call_after(Ref<Component> owner, double delay, std::function<void()> fn);
  // First run at now + first, then every `period` (at least one frame apart), while `owner` exists.
  void call_repeating(Ref<Component> owner, double first, double period, std::function<void()> fn);
  // Engine work with no owning component (destruction after a delay).
  void call_after_unowned(double delay, std::function<void()> fn);

  SequenceId start(Component& owner, Sequence sequence);
  void stop(SequenceId id);
  bool running(SequenceId id) const;

  // Frame phases, called by the Runtime in its documented order.
  void run_due(double game_time, double real_time, uint64_t frame);
  void run_physics_waits();
  void run_end_of_frame_waits();

  size_t pending_calls() const { return calls_.size(); }
  size_t live_sequences() const { return live_sequences_; }

  // Used by the sequence awaitables.
  void wait(Sequence::Handle h, WaitKind kind, double seconds);
  void fail(SequenceId id, std::exception_ptr error);

 private:
  struct Call {
    double due;
    uint64_t order;
    Ref<Component> owner;
    bool owned;
    double period;  // < 0: once
    uint64_t frame;
    std::function<void()> fn;
  };
  struct Resume {
    double due;
    uint64_t order;
    SequenceId id;
    std::coroutine_handle<> handle;
    uint64_t frame;
  };
  struct Running {
    Sequence::Handle root;
    Ref<Component> owner;
    bool stop_requested = false;
    std::exception_ptr error;
  };

  void run_calls(double game_time, uint64_t frame);
  void run_heap(std::vector<Resume>& heap, double now, uint64_t frame);
  void run_list(std::vector<Resume>& list, uint64_t frame);
  void run_all(std::vector<Resume>& list);
  void resume(SequenceId id, std::coroutine_handle<> h);
  void finish_if_done(SequenceId id);
  void destroy_sequence(SequenceId id);
  bool alive(SequenceId id) const {
    const Running* r = sequences_.get(id);
    return r && r->root;
  }
  double now(WaitKind kind) const;

  Runtime& runtime_;
  uint64_t order_ = 0;
  std::vector<Call> calls_;                      // min-heap on (due, order)
  std::vector<Resume> game_waits_, real_waits_;  // min-heaps on (due, order)
  std::vector<Resume> frame_waits_, physics_waits_, end_waits_;
  std::vector<Resume> scratch_;  // reused between passes so a frame allocates nothing
  SlotPool<SequenceId, Running> sequences_;
  std::vector<SequenceId> running_;  // sequences being resumed now, innermost last
  size_t live_sequences_ = 0;
};

}  // namespace reef
