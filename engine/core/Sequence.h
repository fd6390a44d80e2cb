#pragma once
// Timed sequences: C++20 coroutines started by a Behaviour, which owns them.
//
//   Sequence Blink() {
//     for (;;) { icon->SetActive(!icon->activeSelf()); co_await Wait(0.5f); }
//   }
//   StartSequence(Blink());
//
// A sequence runs synchronously up to its first co_await when started. The
// World resumes it later at the stage its awaiter names:
//   Wait(s)         scaled time: resumes in the first frame whose Time::time()
//                   is >= the start time + s (never in the frame it waited in;
//                   at 60 fps, Wait(1) awaited in frame k resumes in frame k+60)
//   WaitRealtime(s) the same on realtimeSinceStartup (unaffected by time scale)
//   NextFrame()     the next frame, after Update
//   Until(pred)     the first frame after this one in which pred() is true,
//                   checked after Update
//   FixedStep()     after the next fixed step (FixedUpdate)
//   EndOfFrame()    after the Render hooks of this frame
//   co_await Other() runs Other as a child; the parent continues when it ends.
// An exception escaping a sequence is logged and stops the whole sequence.
// Parameters are copied into the coroutine frame, but a coroutine lambda's
// captures live in the lambda object, which is gone after the call: give a
// sequence what it needs as parameters, or make it a member function.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

namespace detail {
struct SequenceState;
}

class Sequence {
 public:
  struct promise_type {
    detail::SequenceState* state = nullptr;
    std::coroutine_handle<promise_type> parent;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  // Awaiting a sequence runs it as a child of the awaiting one.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && noexcept { return {handle_}; }

  // Hands the coroutine frame over (to its owner's scheduler).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Names one running sequence of a behaviour; stays valid (and inert) after
// the sequence has ended.
struct SequenceHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  constexpr bool operator==(const SequenceHandle&) const = default;
};

namespace detail {
enum class WaitKind { None, Time, Realtime, NextFrame, Until, FixedStep, EndOfFrame };

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle self) const noexcept;
  void await_resume() const noexcept {}
};

struct UntilAwaiter {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle self) noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter Wait(float seconds) { return {detail::WaitKind::Time, seconds}; }
inline detail::WaitAwaiter WaitRealtime(float seconds) { return {detail::WaitKind::Realtime, seconds}; }
inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame}; }
inline detail::WaitAwaiter FixedStep() { return {detail::WaitKind::FixedStep}; }
inline detail::WaitAwaiter EndOfFrame() { return {detail::WaitKind::EndOfFrame}; }
inline detail::UntilAwaiter Until(std::function<bool()> predicate) { return {std::move(predicate)}; }

}  // namespace engine
