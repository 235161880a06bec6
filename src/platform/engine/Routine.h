#pragma once

// Timed routines: C++20 coroutines owned by a behaviour.
//
//   Routine Blink(float seconds) {          // a member of a Behaviour
//       co_await Wait(seconds);              // scaled game time, chained from the last wait
//       co_await NextFrame();
//       co_await WaitUntil([this] { return ready; });
//   }
//   StartRoutine(Blink(0.5f));
//
// g++ 12 double-frees a braced temporary awaitable with non-trivial members and capturing lambda
// temporaries built inside the co_await expression; the factories below return named types
// with constructors, which are safe, and WaitUntil refuses at compile time a temporary
// predicate whose captures own memory (name it first). Pass values to a routine as parameters
// (a reference parameter is refused at compile time), never by lambda capture: the lambda dies
// before the routine does.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/engine/RoutineFrames.h"

namespace aq {

enum class WaitKind : uint8_t { None, Scaled, Unscaled, Frame, Until, Routine };

class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;
        std::function<bool()> until;
        Routine* child = nullptr;
        uint64_t childId = 0;

        // Frames come from a pool: routines start every few seconds in a level's steady frames.
        static void* operator new(size_t size) { return RoutineFrames::Take(size); }
        static void operator delete(void* frame, size_t size) noexcept { RoutineFrames::Give(frame, size); }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

    // `co_await Child(...)` runs a nested routine on the same owner and resumes when it ends.
    struct ChildAwaiter {
        explicit ChildAwaiter(Routine& r) : routine(&r) {}
        bool await_ready() const noexcept { return !routine->h_; }
        void await_suspend(Handle parent) noexcept {
            parent.promise().wait = WaitKind::Routine;
            parent.promise().child = routine;
        }
        void await_resume() const noexcept {}
        Routine* routine;
    };
    ChildAwaiter operator co_await() & { return ChildAwaiter(*this); }
    ChildAwaiter operator co_await() && { return ChildAwaiter(*this); }

  private:
    Handle h_;
};

struct WaitAwaiter {
    WaitAwaiter(WaitKind k, double s) : kind(k), seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
    WaitKind kind;
    double seconds;
};

struct UntilAwaiter {
    explicit UntilAwaiter(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return pred(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = WaitKind::Until;
        h.promise().until = std::move(pred);
    }
    void await_resume() const noexcept {}
    std::function<bool()> pred;
};

namespace detail {
// g++ 12 destroys a temporary predicate written inside `co_await WaitUntil(...)` twice. That is
// harmless for a lambda that captures only `this`, pointers or numbers, and a double free for
// one that captures a string, a vector or a std::function. Such a predicate must be named first.
template <class F>
constexpr void CheckPredicate() {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "a predicate with captures that own memory must be named before co_await "
                  "(auto ready = [..] {..}; co_await WaitUntil(ready);): g++ 12 frees such a "
                  "temporary twice");
}
}  // namespace detail

// Waits this many seconds of scaled game time (frozen at time scale 0).
inline WaitAwaiter Wait(double seconds) {
    return WaitAwaiter(WaitKind::Scaled, seconds);
}
// Waits real seconds, unaffected by the time scale (pause screens).
inline WaitAwaiter WaitRealtime(double seconds) {
    return WaitAwaiter(WaitKind::Unscaled, seconds);
}
inline WaitAwaiter NextFrame() {
    return WaitAwaiter(WaitKind::Frame, 0);
}
// Checked once a frame, after Update; goes on in the first frame the predicate holds.
template <class F>
UntilAwaiter WaitUntil(F&& pred) {
    detail::CheckPredicate<F>();
    return UntilAwaiter(std::function<bool()>(std::forward<F>(pred)));
}
template <class F>
UntilAwaiter WaitWhile(F&& pred) {
    detail::CheckPredicate<F>();
    return UntilAwaiter([p = std::function<bool()>(std::forward<F>(pred))] { return !p(); });
}

using RoutineId = uint64_t;

namespace detail {
// A routine outlives the call that made it, so a parameter taken by reference dangles once the
// caller's argument is gone (a temporary, a local, a removed object). The first parameter may be
// a class reference: that is how a member routine receives its object.
template <class... Args>
constexpr bool RoutineParamsByValue() {
    if constexpr (sizeof...(Args) == 0) {
        return true;
    } else {
        return []<class First, class... Rest>(std::type_identity<First>, std::type_identity<Rest>...) {
            constexpr bool firstOk =
                !std::is_reference_v<First> ||
                (std::is_lvalue_reference_v<First> && std::is_class_v<std::remove_reference_t<First>>);
            return firstOk && (!std::is_reference_v<Rest> && ...);
        }(std::type_identity<Args>{}...);
    }
}
}  // namespace detail

}  // namespace aq

template <class... Args>
struct std::coroutine_traits<aq::Routine, Args...> {
    static_assert(aq::detail::RoutineParamsByValue<Args...>(),
                  "a routine takes its parameters by value: a reference would dangle once the caller's "
                  "argument is gone (use a value, or a Ref<T> for an object)");
    using promise_type = aq::Routine::promise_type;
};
