#pragma once

#include <concepts>
#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/scene/Liveness.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"

namespace engine {

// Which clock advances a tween: the frame in game time (stops at time scale 0), the frame in
// real time, or the physics step.
enum class TweenClock { GameFrame, RealFrame, PhysicsStep };

// How a looping tween starts its next leg: from the start again, or back the way it came.
enum class LoopMode { Restart, PingPong };

// Names a tween or a sequence in the engine's pools; the generation moves on when it is
// discarded, so old names read as gone.
struct TweenId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: names nothing
    bool operator==(const TweenId&) const = default;
};

template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector3> || std::same_as<T, Color> ||
                     std::same_as<T, Quaternion>;

// What tweens and sequences share. A handle is a small value; copies name the same tween. Once
// the tween is gone (discarded, or done and not kept) every call does nothing and every query
// reads false. Callbacks, getters and setters that capture no more than two pointers are held
// without allocating.
template <typename Self>
class TweenHandle {
public:
    [[nodiscard]] bool IsAlive() const;
    [[nodiscard]] bool IsRunning() const;
    // Reached its end going forward and kept.
    [[nodiscard]] bool IsFinished() const;
    [[nodiscard]] bool IsRunningBackward() const;
    [[nodiscard]] TweenId Id() const { return id_; }

    Self UsingClock(TweenClock clock) const;
    Self WithDelay(float seconds) const;
    // Kept tweens stay after reaching their end, to be replayed or run backward; others are
    // discarded then.
    Self KeepWhenDone(bool keep = true) const;
    // Runs after the last leg on reaching the end going forward, or on Finish.
    Self WhenDone(std::function<void()> callback) const;
    // The tween stops silently, without callbacks, once the target is destroyed. Shortcuts on
    // transforms tie themselves to the transform's object.
    template <typename T>
    Self TieTo(const Ref<T>& target) const {
        return TieToIdentity(target.Identity());
    }
    Self TieToIdentity(LiveId target) const;

    void Resume() const;
    void Suspend() const;
    // From the start, forward and running; with the delay again unless told otherwise.
    void Replay(bool includeDelay = true) const;
    // Back to the start value, suspended.
    void ReturnToStart() const;
    void RunBackward() const;
    void RunForward() const;
    // Jumps to the end; the leg and done callbacks run. An endless tween ends its current leg.
    void Finish() const;
    // Gone at once, no callbacks.
    void Discard() const;

protected:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : id_(id) {}
    TweenId id_;
};

// A tween of one value from its start to its end over a duration, eased, possibly looping.
// Made by the factories in Tweens.h.
class Tween : public TweenHandle<Tween> {
public:
    static constexpr int kEndless = -1;

    Tween() = default;
    explicit Tween(TweenId id) : TweenHandle(id) {}

    Tween WithEase(Ease ease) const;
    // Legs in all (kEndless for ever). Each leg lasts the duration.
    Tween Looping(int count, LoopMode mode = LoopMode::Restart) const;
    // The end is an offset from the start value read when the tween starts.
    Tween ByOffset(bool offset = true) const;
    // Runs at the end of every leg going forward, the last one included, before the done
    // callback.
    Tween WhenLegEnds(std::function<void()> callback) const;

    // New start or end values are absolute. The value type must match the tween's.
    template <TweenValue T>
    void SetFrom(T from) const;
    template <TweenValue T>
    void SetTo(T to) const;
    template <TweenValue T>
    void Retarget(T from, T to, float seconds) const;
    void SetDuration(float seconds) const;
};

// Tweens and callbacks placed on one timeline; the sequence runs on its own clock and controls
// its tweens, which no longer run by themselves.
class TweenSequence : public TweenHandle<TweenSequence> {
public:
    TweenSequence() = default;
    explicit TweenSequence(TweenId id) : TweenHandle(id) {}

    // After everything placed so far.
    TweenSequence Then(Tween tween) const;
    // Together with the tween or callback placed last.
    TweenSequence With(Tween tween) const;
    TweenSequence At(float seconds, Tween tween) const;
    // Runs when the sequence passes this point going forward.
    TweenSequence ThenCall(std::function<void()> callback) const;
    [[nodiscard]] float Length() const;
};

extern template class TweenHandle<Tween>;
extern template class TweenHandle<TweenSequence>;

}  // namespace engine
