#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Component;

// A timed routine: a coroutine that a component hosts (Component::StartRoutine). It may await
// the waits below or another Routine, which then runs as a step of this one.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::uint32_t slot = 0;                   // the scheduler's record of the outermost routine
        std::coroutine_handle<> continuation;     // the routine awaiting this one, if any
        bool failed = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle finished) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from a pool of freed frames by size, so starting routines in steady play
        // allocates nothing once the pool has grown to the most frames alive at once.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    [[nodiscard]] bool IsValid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it inside the awaiting one until it finishes.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            return Nest(child, parent, parent.promise().slot);
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & noexcept { return {handle_}; }
    Awaiter operator co_await() && noexcept { return {handle_}; }

    // Gives up ownership of the frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    static std::coroutine_handle<> Nest(Handle child, std::coroutine_handle<> parent, std::uint32_t slot);
    Handle handle_;
};

// Names a started routine so it can be stopped; stale once the routine ends.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    [[nodiscard]] bool IsEmpty() const { return generation == 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : std::uint8_t { None, NextFrame, GameSeconds, RealSeconds, PhysicsStep, EndOfFrame };

namespace detail {
void Suspend(std::uint32_t slot, std::coroutine_handle<> leaf, WaitKind kind, double seconds);
}

// The waits a routine can await.
template <WaitKind Kind>
struct BasicWait {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> leaf) const noexcept {
        detail::Suspend(leaf.promise().slot, leaf, Kind, seconds);
    }
    void await_resume() const noexcept {}
};

using NextFrame = BasicWait<WaitKind::NextFrame>;
using EndOfFrame = BasicWait<WaitKind::EndOfFrame>;
using NextPhysicsStep = BasicWait<WaitKind::PhysicsStep>;
struct Seconds : BasicWait<WaitKind::GameSeconds> {
    explicit Seconds(double s) : BasicWait{s} {}
};
struct RealSeconds : BasicWait<WaitKind::RealSeconds> {
    explicit RealSeconds(double s) : BasicWait{s} {}
};

// The one shared physics-step wait the game logic reuses.
inline constexpr NextPhysicsStep kNextPhysicsStep{};

}  // namespace engine
