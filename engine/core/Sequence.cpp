/*
 * Passes control between nested coroutines and records their waits in the SequenceEntry they
 * share. Awaiting a child jumps into it, and its end jumps back to the parent. A wait at any depth
 * stores its condition and its own handle in the entry, then tells the world, so the innermost
 * coroutine is the one to resume.
 */
#include "engine/core/Sequence.h"

#include <cstdlib>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.parent) {
    // Points the entry back at the parent before jumping there, since the child has finished and
    // must not be resumed.
    if (p.entry) p.entry->current = p.parent;
    return p.parent;
  }
  // With no parent, control returns to whoever resumed the sequence.
  return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
  // Game code does not throw; an exception escaping a sequence is a programming error.
  log::error("an exception escaped a timed sequence");
  std::abort();
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::SubAwaiter::await_suspend(Handle parent) noexcept {
  auto& cp = child.promise();
  cp.parent = parent;
  // The child inherits the entry; without it, the child's first wait would abort.
  cp.entry = parent.promise().entry;
  if (cp.entry) cp.entry->current = child;
  return child;
}

void WaitAwaiter::await_suspend(Sequence::Handle h) {
  SequenceEntry* e = h.promise().entry;
  if (!e) {
    log::error("a sequence waited without being started on a component");
    std::abort();
  }
  e->wait = std::move(state);
  e->wait.elapsed = 0;
  // Notes the frame in which the wait began, so later frames can be told from it.
  e->wait.frame = e->world->time().frameCount;
  e->current = h;
  e->world->noteWait(*e);
}

namespace wait {
WaitAwaiter seconds(float s) {
  return {{WaitKind::ScaledSeconds, s, 0, 0, {}}};
}
WaitAwaiter realSeconds(float s) {
  return {{WaitKind::RealSeconds, s, 0, 0, {}}};
}
WaitAwaiter nextFrame() {
  return {{WaitKind::Frame, 0, 0, 0, {}}};
}
WaitAwaiter endOfFrame() {
  return {{WaitKind::EndOfFrame, 0, 0, 0, {}}};
}
WaitAwaiter until(std::function<bool()> condition) {
  return {{WaitKind::Until, 0, 0, 0, std::move(condition)}};
}
WaitAwaiter whileTrue(std::function<bool()> condition) {
  return until([c = std::move(condition)] { return !c(); });
}
WaitAwaiter operation(std::shared_ptr<AsyncOperation> op) {
  // A null operation counts as done, so the wait ends at its first test.
  return until([op = std::move(op)] { return !op || op->isDone(); });
}
}  // namespace wait

}  // namespace eng
