/*
 * Implements the handles through which callers set up and steer tweens and sequences. A handle
 * carries only an id; each call looks the record up in the pool again, so a call on a tween that
 * is gone does nothing and queries answer false. Settings write straight to the record and return
 * a handle for chaining. Calls that steer playback go through a stricter lookup that refuses
 * tweens owned by a sequence. The start and end values sit in a variant track, whose type decides
 * which values fit.
 */
#include "platform/tween/Tween.h"

#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Log.h"
#include "platform/tween/TweenPlayback.h"
#include "platform/tween/TweenPool.h"

namespace engine {
namespace {

using detail::TweenPool;
using detail::TweenRecord;

template <typename Self>
constexpr bool kIsSequence = std::is_same_v<Self, TweenSequence>;

// A tween whose target is gone reads as gone through its handles; it is released on sight.
TweenRecord* Find(TweenId id, bool sequence) {
    // The release test may give the record up, so the pointer is returned only when that did not
    // happen. Do not keep it beyond the current call.
    TweenRecord* r = TweenPool::Get().Find(id, sequence);
    return r && !detail::ReleaseIfOrphaned(*r) ? r : nullptr;
}

// A tween in a sequence moves only with it.
TweenRecord* FindControllable(TweenId id, bool sequence) {
    TweenRecord* r = Find(id, sequence);
    // A generation of 0 means the tween has no owner.
    if (r && r->owner.generation != 0) {
        Log::Warning("Tween: a tween placed in a sequence is run by the sequence; the call is ignored");
        return nullptr;
    }
    return r;
}

// Sets a start or end value when the tween's track holds that type; `assign` says whether it
// could.
template <typename Assign>
void AssignValue(TweenRecord& r, const char* what, Assign assign) {
    // The visitor is compiled for every track type and returns false for those that cannot take
    // the value, so a mismatch shows up at run time as a logged error and leaves the track as it
    // was.
    if (!std::visit(assign, r.track)) {
        Log::Error(std::string("Tween: ") + what + " of another value type than the tween's; ignored");
    }
}

}  // namespace

template <typename Self>
bool TweenHandle<Self>::IsAlive() const {
    return Find(id_, kIsSequence<Self>) != nullptr;
}

template <typename Self>
bool TweenHandle<Self>::IsRunning() const {
    const TweenRecord* r = Find(id_, kIsSequence<Self>);
    return r && r->running;
}

// False both for a tween still under way and for one whose record is gone; IsAlive tells the two
// apart.
template <typename Self>
bool TweenHandle<Self>::IsFinished() const {
    const TweenRecord* r = Find(id_, kIsSequence<Self>);
    return r && r->finished;
}

template <typename Self>
bool TweenHandle<Self>::IsRunningBackward() const {
    const TweenRecord* r = Find(id_, kIsSequence<Self>);
    return r && r->running && r->backward;
}

template <typename Self>
Self TweenHandle<Self>::UsingClock(TweenClock clock) const {
    if (TweenRecord* r = Find(id_, kIsSequence<Self>); r && r->clock != clock) {
        r->clock = clock;
        // A tween of its own is listed again after a clock change. One in a sequence only has the
        // clock stored, as the sequence runs it.
        if (r->owner.generation == 0) TweenPool::Get().Relist(*r);
    }
    return Self(id_);
}

template <typename Self>
Self TweenHandle<Self>::WithDelay(float seconds) const {
    if (TweenRecord* r = Find(id_, kIsSequence<Self>)) {
        if (seconds < 0) Log::Warning("Tween: a negative delay reads as none");
        // Written as a test for above 0, so NaN also becomes no delay.
        r->delay = seconds > 0 ? seconds : 0;
    }
    return Self(id_);
}

template <typename Self>
Self TweenHandle<Self>::KeepWhenDone(bool keep) const {
    if (TweenRecord* r = Find(id_, kIsSequence<Self>)) r->keep = keep;
    return Self(id_);
}

template <typename Self>
Self TweenHandle<Self>::WhenDone(std::function<void()> callback) const {
    // Replaces an earlier callback rather than adding to it; an empty one clears it.
    if (TweenRecord* r = Find(id_, kIsSequence<Self>)) r->whenDone = std::move(callback);
    return Self(id_);
}

template <typename Self>
Self TweenHandle<Self>::TieToIdentity(LiveId target) const {
    if (TweenRecord* r = Find(id_, kIsSequence<Self>)) {
        if (!liveness::IsAlive(target)) Log::Warning("Tween: tied to a missing object; it will stop at once");
        // Stored even when the target is already missing. Leaving the tie out would let the tween
        // run on with nothing to end it.
        r->tied = true;
        r->tie = target;
    }
    return Self(id_);
}

template <typename Self>
void TweenHandle<Self>::Resume() const {
    // A finished tween stays finished here; Replay or RunBackward sets it going again.
    if (TweenRecord* r = FindControllable(id_, kIsSequence<Self>); r && !r->finished) r->running = true;
}

template <typename Self>
void TweenHandle<Self>::Suspend() const {
    if (TweenRecord* r = FindControllable(id_, kIsSequence<Self>)) r->running = false;
}

template <typename Self>
void TweenHandle<Self>::Replay(bool includeDelay) const {
    if (TweenRecord* r = FindControllable(id_, kIsSequence<Self>)) {
        detail::ReturnToStartNow(*r);
        r->running = true;
        // Counts the whole delay as already waited: with a delay of 2, delayDone becomes 2 and
        // nothing is left. It follows the return to the start so that the value written here is
        // the one that stands.
        if (!includeDelay) r->delayDone = r->delay;
    }
}

template <typename Self>
void TweenHandle<Self>::ReturnToStart() const {
    if (TweenRecord* r = FindControllable(id_, kIsSequence<Self>)) detail::ReturnToStartNow(*r);
}

template <typename Self>
void TweenHandle<Self>::RunBackward() const {
    if (TweenRecord* r = FindControllable(id_, kIsSequence<Self>)) {
        ++r->epoch;
        r->backward = true;
        // Unlike RunForward, this accepts a finished tween and reopens it, so a kept tween can be
        // played back from its end.
        r->finished = false;
        // A tween that has not started has no progress to undo, so it is left not running.
        r->running = r->started;
    }
}

template <typename Self>
void TweenHandle<Self>::RunForward() const {
    if (TweenRecord* r = FindControllable(id_, kIsSequence<Self>); r && !r->finished) {
        ++r->epoch;
        r->backward = false;
        r->running = true;
    }
}

template <typename Self>
void TweenHandle<Self>::Finish() const {
    if (TweenRecord* r = FindControllable(id_, kIsSequence<Self>)) detail::FinishNow(*r);
}

template <typename Self>
void TweenHandle<Self>::Discard() const {
    // Uses the plain lookup, so a tween inside a sequence can be discarded through its own handle,
    // though it cannot be paused or replayed that way.
    if (TweenRecord* r = Find(id_, kIsSequence<Self>)) TweenPool::Get().Discard(*r);
}

// The member templates are defined in this source file, so other files can link only against the
// handle types instantiated here.
template class TweenHandle<Tween>;
template class TweenHandle<TweenSequence>;

Tween Tween::WithEase(Ease ease) const {
    if (TweenRecord* r = Find(id_, false)) r->ease = ease;
    return *this;
}

Tween Tween::Looping(int count, LoopMode mode) const {
    if (TweenRecord* r = Find(id_, false)) {
        if (count != kEndless && count < 1) {
            Log::Warning("Tween: a loop count of " + std::to_string(count) + " reads as one leg");
            // Corrected before it is stored, so the record holds either kEndless or a count of at
            // least 1.
            count = 1;
        }
        r->loops = count;
        r->loopMode = mode;
    }
    return *this;
}

Tween Tween::ByOffset(bool offset) const {
    if (TweenRecord* r = Find(id_, false)) r->offset = offset;
    return *this;
}

Tween Tween::WhenLegEnds(std::function<void()> callback) const {
    if (TweenRecord* r = Find(id_, false)) r->whenLegEnds = std::move(callback);
    return *this;
}

template <TweenValue T>
void Tween::SetFrom(T from) const {
    TweenRecord* r = Find(id_, false);
    if (!r) return;
    AssignValue(*r, "a start value", [&](auto& track) {
        // Decided at compile time for each track type: a track without a from member that accepts
        // T takes the false path. fromGiven is set only on success, so a refused value does not
        // pass for a given start.
        if constexpr (requires { track.from = from; }) {
            track.from = from;
            r->fromGiven = true;
            return true;
        }
        return false;
    });
}

template <TweenValue T>
void Tween::SetTo(T to) const {
    TweenRecord* r = Find(id_, false);
    if (!r) return;
    AssignValue(*r, "an end value", [&](auto& track) {
        // A spin track takes a Vector3 end as degrees, so it is matched before the general case,
        // which looks for a member named to.
        if constexpr (std::is_same_v<std::decay_t<decltype(track)>, detail::SpinTrack> && std::is_same_v<T, Vector3>) {
            track.degrees = to;
            // A new end value is absolute, so an earlier ByOffset(true) no longer applies. To have
            // it read as an offset, call ByOffset after this.
            r->offset = false;
            return true;
        } else if constexpr (requires { track.to = to; }) {
            track.to = to;
            r->offset = false;
            return true;
        }
        return false;
    });
}

// The three steps are independent: with values of the wrong type, the refused ones are logged and
// the duration still changes.
template <TweenValue T>
void Tween::Retarget(T from, T to, float seconds) const {
    SetFrom(from);
    SetTo(to);
    SetDuration(seconds);
}

void Tween::SetDuration(float seconds) const {
    if (TweenRecord* r = Find(id_, false)) r->duration = seconds;
}

// The value templates are defined here too, so each type callers may pass needs its own line
// below; one without it compiles in the caller but fails to link.
#define WISPRUN_TWEEN_VALUE(T)                   \
    template void Tween::SetFrom<T>(T) const;    \
    template void Tween::SetTo<T>(T) const;      \
    template void Tween::Retarget<T>(T, T, float) const;
WISPRUN_TWEEN_VALUE(float)
WISPRUN_TWEEN_VALUE(Vector3)
WISPRUN_TWEEN_VALUE(Color)
WISPRUN_TWEEN_VALUE(Quaternion)
#undef WISPRUN_TWEEN_VALUE

}  // namespace engine
