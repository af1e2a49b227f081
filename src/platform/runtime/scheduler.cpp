/*
 * Runs delayed calls and coroutine sequences at set points of the frame. A sequence runs until it
 * awaits; the wait files its handle in a heap by due time or in a plain list, and a later pass
 * resumes it. Sequences live in a slot table and waits carry their id, so a wait left behind by a
 * stopped sequence is dropped. Most passes compare frame numbers so that work queued in a frame is
 * held for a later one.
 */
#include "platform/runtime/scheduler.hpp"

#include <algorithm>

#include "platform/runtime/component.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

namespace {
// Standard heaps keep the largest element in front, so comparing by "later" puts the earliest
// there. Equal due times fall back to order, which keeps them first in, first out.
template <class E>
bool later(const E& a, const E& b) {
  return a.due > b.due || (a.due == b.due && a.order > b.order);
}
template <class E>
void heap_push(std::vector<E>& heap, E e) {
  heap.push_back(std::move(e));
  std::push_heap(heap.begin(), heap.end(), later<E>);
}
template <class E>
E heap_pop(std::vector<E>& heap) {
  std::pop_heap(heap.begin(), heap.end(), later<E>);
  E e = std::move(heap.back());
  heap.pop_back();
  return e;
}
}  // namespace

// The error is only stored here, because the coroutine is still running; finish_if_done reports it
// after control returns to resume.
void Sequence::promise_type::unhandled_exception() {
  failed = true;
  if (scheduler) scheduler->fail(id, std::current_exception());
}

void Wait::await_suspend(Sequence::Handle h) {
  auto& p = h.promise();
  p.scheduler->wait(h, kind, seconds);
}

Scheduler::~Scheduler() {
  sequences_.for_each([](SequenceId, Running& r) {
    if (r.root) r.root.destroy();
  });
}

// A negative delay counts as 0, and a period of -1 marks a call that runs once. The frame number
// holds it back: delay 0 asked for in frame 10 runs in frame 11 at the earliest.
void Scheduler::call_after(Ref<Component> owner, double delay, std::function<void()> fn) {
  heap_push(calls_, Call{runtime_.time().time + std::max(0.0, delay), order_++, owner, true, -1,
                         runtime_.time().frame_count, std::move(fn)});
}

void Scheduler::call_repeating(Ref<Component> owner, double first, double period, std::function<void()> fn) {
  heap_push(calls_, Call{runtime_.time().time + std::max(0.0, first), order_++, owner, true,
                         std::max(0.0, period), runtime_.time().frame_count, std::move(fn)});
}

void Scheduler::call_after_unowned(double delay, std::function<void()> fn) {
  heap_push(calls_, Call{runtime_.time().time + std::max(0.0, delay),
                         order_++,
                         {},
                         false,
                         -1,
                         runtime_.time().frame_count,
                         std::move(fn)});
}

void Scheduler::run_calls(double game_time, uint64_t frame) {
  std::vector<Call> not_yet;  // due, but made this frame
  while (!calls_.empty() && calls_.front().due <= game_time) {
    Call c = heap_pop(calls_);
    if (c.frame == frame) {
      // Kept out of the heap until the loop ends; pushed back now, it would be popped again
      // without end.
      not_yet.push_back(std::move(c));
      continue;
    }
    Component* owner = c.owner.get();
    if (c.owned && (!owner || owner->destroyed())) continue;
    try {
      c.fn();
    } catch (...) {
      runtime_.report_exception(owner, "delayed call", std::current_exception());
    }
    if (c.period >= 0 && c.owner && !c.owner->destroyed()) {
      // The next time counts from the due time, so lateness does not add up: due 1.0 and period
      // 0.5, run at 1.02, gives 1.5. Run at 2.0, it gives 2.0, so missed turns are not made up. A
      // call that threw is repeated as well.
      c.due += c.period;
      if (c.due < game_time) c.due = game_time;
      c.frame = frame;
      c.order = order_++;
      not_yet.push_back(std::move(c));
    }
  }
  for (auto& c : not_yet) heap_push(calls_, std::move(c));
}

SequenceId Scheduler::start(Component& owner, Sequence sequence) {
  if (!sequence.valid()) return {};
  Sequence::Handle root = sequence.release();
  SequenceId id = sequences_.insert(
      {.root = root, .owner = Ref<Component>(&owner), .stop_requested = false, .error = nullptr});
  // Scheduler and id must be set before the first resume, since the first wait reads them. That
  // resume happens inside start, so a sequence that never waits is already over when its id is
  // returned.
  root.promise().scheduler = this;
  root.promise().id = id;
  ++live_sequences_;
  owner.sequences_.push_back(id);
  resume(id, root);
  return id;
}

bool Scheduler::running(SequenceId id) const { return alive(id); }

void Scheduler::stop(SequenceId id) {
  if (!alive(id)) return;
  // A frame must not be destroyed while its code is on the call stack. The whole stack is searched
  // because a sequence can start another, which may then stop the outer one.
  if (std::find(running_.begin(), running_.end(), id) != running_.end()) {
    sequences_.get(id)->stop_requested = true;  // destroyed once it suspends
    return;
  }
  destroy_sequence(id);
}

void Scheduler::fail(SequenceId id, std::exception_ptr error) {
  if (alive(id)) sequences_.get(id)->error = error;
}

void Scheduler::resume(SequenceId id, std::coroutine_handle<> h) {
  // A dead id means the handle's frame is gone, so this check must come before the handle is
  // touched.
  if (!alive(id)) return;
  running_.push_back(id);
  h.resume();
  running_.pop_back();
  finish_if_done(id);
}

void Scheduler::finish_if_done(SequenceId id) {
  if (!alive(id)) return;
  Running& r = *sequences_.get(id);
  if (r.error) {
    Component* owner = r.owner.get();
    // Copied out because r is invalid once the sequence is destroyed.
    auto error = r.error;
    destroy_sequence(id);
    runtime_.report_exception(owner, "sequence", error);
  } else if (r.stop_requested || r.root.done()) {
    destroy_sequence(id);
  }
}

void Scheduler::destroy_sequence(SequenceId id) {
  // The id must be alive, as the result is used unchecked. Taking the entry first makes the id
  // dead before any destructor in the frame runs.
  std::optional<Running> r = sequences_.take(id);
  if (Component* owner = r->owner.get()) std::erase(owner->sequences_, id);
  --live_sequences_;
  r->root.destroy();  // last: destroying the frame may run destructors that touch the scheduler
}

double Scheduler::now(WaitKind kind) const {
  return kind == WaitKind::RealTime ? runtime_.time().real_time : runtime_.time().time;
}

void Scheduler::wait(Sequence::Handle h, WaitKind kind, double seconds) {
  SequenceId id = h.promise().id;
  const uint64_t frame = runtime_.time().frame_count;
  if (kind == WaitKind::NextFrame) {  // the common case, kept short
    frame_waits_.push_back({0, 0, id, h, frame});
    return;
  }
  Resume r{now(kind) + std::max(0.0, seconds), order_++, id, h, frame};
  switch (kind) {
    case WaitKind::NextFrame: break;
    case WaitKind::GameTime: heap_push(game_waits_, r); break;
    case WaitKind::RealTime: heap_push(real_waits_, r); break;
    case WaitKind::PhysicsStep: physics_waits_.push_back(r); break;
    case WaitKind::EndOfFrame: end_waits_.push_back(r); break;
  }
}

void Scheduler::run_heap(std::vector<Resume>& heap, double now, uint64_t frame) {
  std::vector<Resume> not_yet;
  while (!heap.empty() && heap.front().due <= now) {
    Resume r = heap_pop(heap);
    if (r.frame == frame) {
      not_yet.push_back(r);
      continue;
    }
    resume(r.id, r.handle);
  }
  for (auto& r : not_yet) heap_push(heap, r);
}

void Scheduler::run_list(std::vector<Resume>& list, uint64_t frame) {
  if (list.empty()) return;
  // Swap the list out: waits made while resuming join the fresh list for a later frame.
  std::vector<Resume>& ready = scratch_;
  ready.clear();
  ready.swap(list);
  // This frame's waits go back before anything resumes, which keeps them ahead of waits made
  // during the resumes.
  for (auto& r : ready)
    if (r.frame == frame) list.push_back(r);
  for (auto& r : ready)
    if (r.frame != frame) resume(r.id, r.handle);
}

void Scheduler::run_due(double game_time, double real_time, uint64_t frame) {
  run_calls(game_time, frame);
  run_heap(game_waits_, game_time, frame);
  run_heap(real_waits_, real_time, frame);
  run_list(frame_waits_, frame);
}

// Has no frame check, so a sequence that waits for a physics step can resume in several steps of
// one frame. Waits made while resuming join the emptied list and need another call. The scratch
// buffer is shared with run_list, so these passes must not nest.
void Scheduler::run_all(std::vector<Resume>& list) {
  std::vector<Resume>& ready = scratch_;
  ready.clear();
  ready.swap(list);
  for (auto& r : ready) resume(r.id, r.handle);
}

void Scheduler::run_physics_waits() { run_all(physics_waits_); }

void Scheduler::run_end_of_frame_waits() { run_all(end_waits_); }

}  // namespace reef
