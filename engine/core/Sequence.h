#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   eng::Sequence Walker::walkIn() {
//     co_await eng::wait::seconds(0.5f);   // scaled game time
//     co_await runTo(-2.3f);               // another sequence, run inline as a sub-routine
//   }
//   walkHandle_ = startSequence(walkIn());
//
// Starting runs the body synchronously up to its first wait. Waits wake at one point of the
// frame (see Engine.h for the frame order). A wait begun in a frame never completes in that
// same frame, except a wait for the end of the frame. The owner destroys the coroutine frame
// when the sequence is stopped, when the owner's object becomes inactive in the hierarchy and
// when the owner is destroyed, so a body never resumes with a dangling `this`.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"

namespace eng {

class Component;
class World;
class AsyncOperation;

enum class WaitKind : std::uint8_t { Ready, ScaledSeconds, RealSeconds, Frame, EndOfFrame, Until };

struct WaitState {
  WaitKind kind = WaitKind::Ready;
  double target = 0;   // seconds to wait (scaled or real)
  double elapsed = 0;  // seconds accumulated since the wait began
  std::uint64_t frame = 0;
  std::function<bool()> until;  // WaitKind::Until: resumes when it returns true
};

struct SequenceEntry;

class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    SequenceEntry* entry = nullptr;
    Handle parent{};
    Sequence get_return_object() { return Sequence{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    [[noreturn]] void unhandled_exception();
  };

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a sequence inside another runs it inline; the outer one resumes when it ends.
  struct SubAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
    SubAwaiter(Handle h) : child(h) {}
    SubAwaiter(SubAwaiter&& o) noexcept : child(o.child) { o.child = {}; }
    SubAwaiter(const SubAwaiter&) = delete;
    ~SubAwaiter() {
      if (child) child.destroy();
    }
  };
  SubAwaiter operator co_await() && { return SubAwaiter{release()}; }

 private:
  Handle handle_{};
};

// One running sequence, as the world schedules it. Named through SequenceHandle.
struct SequenceEntry : Tracked {
  Component* owner = nullptr;
  World* world = nullptr;
  Sequence::Handle root{};
  Sequence::Handle current{};
  WaitState wait;
  bool running = false;        // inside resume(): stopping is deferred to its next wait
  bool stopRequested = false;  // stop asked while running
  bool finished = false;
};

using SequenceHandle = Handle<SequenceEntry>;

// The awaitable behind every wait::...() below.
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

namespace wait {
// Resumes on the first frame whose scaled time accumulated since the wait reaches `s`;
// s <= 0 still yields one frame. A time scale of 0 freezes it.
WaitAwaiter seconds(float s);
// The same in real (unscaled) time.
WaitAwaiter realSeconds(float s);
// Resumes in the next frame.
WaitAwaiter nextFrame();
// Resumes at the end of the current frame, after rendering.
WaitAwaiter endOfFrame();
// Re-tests `condition` once a frame, from the next frame on; resumes when it is true.
WaitAwaiter until(std::function<bool()> condition);
// Resumes once `condition` turns false.
WaitAwaiter whileTrue(std::function<bool()> condition);
// Resumes once the operation is done.
WaitAwaiter operation(std::shared_ptr<AsyncOperation> op);
}  // namespace wait

}  // namespace eng
