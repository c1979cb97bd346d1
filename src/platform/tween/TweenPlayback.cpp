/*
 * Moves the playhead of a tween or sequence record and applies the value that belongs there.
 * Advance spends the delay, captures the start, seeks and completes; FinishNow and
 * ReturnToStartNow jump through the same Seek, which leads to SeekValue for a tween, or to
 * SeekSequence and from there to SeekChild for each placed tween. All state lives in the record. A
 * false result or an interrupted Guard means a callback took the record over, and the caller must
 * leave it alone.
 */
#include "platform/tween/TweenPlayback.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/Time.h"
#include "platform/tween/TweenPool.h"

namespace engine::detail {
namespace {

// Sums of frame lengths land a hair short of round times; within this they count as reached,
// by the same rule as timed waits.
constexpr double kSnapSeconds = Time::kDueSlackSeconds;

bool TargetGone(const TweenRecord& r) { return r.tied && !liveness::IsAlive(r.tie); }

// Notices when a callback discarded, reused or moved the record it was called from, or
// destroyed its target.
class Guard {
public:
    explicit Guard(const TweenRecord& r) : r_(r), generation_(r.generation), epoch_(r.epoch) {}
    [[nodiscard]] bool Interrupted() const {
        return !r_.alive || r_.generation != generation_ || r_.epoch != epoch_ || TargetGone(r_);
    }

private:
    // The reference stays readable after a discard, since the pool keeps discarded records for
    // reuse instead of freeing them.
    const TweenRecord& r_;
    std::uint32_t generation_;
    std::uint32_t epoch_;
};

void Call(const std::function<void()>& callback) {
    if (!callback) return;
    const std::function<void()> keep = callback;  // the callback may replace or drop the original
    keep();
}

// A zero duration is not endless even with kEndless: its length is 0 and it ends at once.
bool IsEndless(const TweenRecord& r) { return !r.sequence && r.loops == Tween::kEndless && r.duration > 0; }

// Needs a duration above 0. With legs of 0.5 s, position 1.2 gives 2.
double LegsDone(const TweenRecord& r, double position) {
    const double legs = std::floor((position + kSnapSeconds) / r.duration);
    return IsEndless(r) ? legs : std::min(legs, static_cast<double>(r.loops));
}

bool AtEnd(const TweenRecord& r) { return !IsEndless(r) && r.position >= TotalLength(r) - kSnapSeconds; }

float ProgressAt(const TweenRecord& r, double position) {
    if (r.duration <= 0) return Eased(r.ease, 1);
    double leg;
    double along = std::modf(position / r.duration, &leg);
    // At the end the plain split lands on a leg that does not exist: two 2 s legs at position 4
    // give leg 2, along 0. This makes it leg 1, along 1, which ping-pong then mirrors to 0.
    if (!IsEndless(r) && (leg >= r.loops || position >= TotalLength(r) - kSnapSeconds)) {
        leg = r.loops - 1;
        along = 1;
    }
    if (r.loopMode == LoopMode::PingPong && std::fmod(leg, 2.0) != 0) along = 1 - along;
    return Eased(r.ease, static_cast<float>(along));
}

void Start(TweenRecord& r) {
    r.started = true;
    if (!r.sequence) CaptureStart(r.track, r.fromGiven, r.offset);
}

// Endless tweens keep their playhead near zero; an even number of legs keeps ping-pong parity.
void Wrap(TweenRecord& r) {
    if (!IsEndless(r)) return;
    const double cycle = 2 * r.duration;
    // With 1.5 s legs the cycle is 3 s, so position 7 becomes 1: still two thirds through an even
    // leg.
    if (r.position >= cycle) r.position -= cycle * std::floor(r.position / cycle);
}

bool SeekValue(TweenRecord& r, double target, bool forward, bool callbacks) {
    const double old = r.position;
    r.position = std::clamp(target, 0.0, TotalLength(r));
    ApplyProgress(r.track, ProgressAt(r, r.position));
    double crossed = 0;
    if (callbacks && forward && r.whenLegEnds) {
        // Both counts use the same slack, so a leg counted just short of its end is not counted
        // again. An endless tween with 1 s legs going from 0.9 to 3.1 crosses 3.
        crossed = r.duration <= 0 ? (r.finished ? 0 : 1) : LegsDone(r, r.position) - LegsDone(r, old);
    }
    // Must follow the count, which needs the unwrapped position.
    Wrap(r);
    const Guard guard(r);
    for (double i = 0; i < crossed; ++i) {
        Call(r.whenLegEnds);
        if (guard.Interrupted()) return false;
    }
    return true;
}

// Moves a tween the sequence runs to `local`, its time since its place in the sequence.
bool SeekChild(TweenRecord& c, double local, bool forward, bool callbacks) {
    if (local == c.delayDone + c.position && (c.started || local == 0)) return true;
    c.delayDone = std::min(local, c.delay);
    const double at = local - c.delay;
    if (at < 0) {
        if (c.started) SeekValue(c, 0, false, false);
        c.finished = false;
        return true;
    }
    if (!c.started) {
        if (!forward) return true;
        Start(c);
    }
    const bool wasFinished = c.finished;
    const Guard guard(c);
    if (!SeekValue(c, at, forward, callbacks)) return false;
    // Updated only now, because SeekValue reads the old flag for zero-length tweens.
    c.finished = AtEnd(c);
    if (c.finished && !wasFinished && forward && callbacks) {
        Call(c.whenDone);
        if (guard.Interrupted()) return false;
    }
    return true;
}

bool SeekSequence(TweenRecord& s, double target, bool forward, bool callbacks) {
    const double old = s.position;
    const double passedAfter = s.leftStart ? old : -1;  // callbacks at 0 run on leaving the start
    s.position = std::clamp(target, 0.0, s.duration);
    if (forward && callbacks) s.leftStart = true;
    TweenPool& pool = TweenPool::Get();
    const Guard guard(s);
    // Callbacks may append entries and reallocate the vector: new ones wait for a later seek, and
    // entry must not be read once a callback has run.
    const std::size_t count = s.entries.size();
    // Going forward later entries decide a shared value, going backward earlier ones.
    for (std::size_t k = 0; k < count && k < s.entries.size(); ++k) {
        const std::size_t i = forward ? k : count - 1 - k;
        const SequenceEntry& entry = s.entries[i];
        if (entry.tween.generation == 0) {
            // Going from 0.9 to 1.1 runs a callback at 1.0; the next tick starts after 1.1 and
            // does not run it again.
            if (callbacks && forward && entry.start > passedAfter + kSnapSeconds &&
                entry.start <= s.position + kSnapSeconds) {
                Call(entry.callback);
                if (guard.Interrupted()) return false;
            }
            continue;
        }
        // For an entry at 2 with span 1, sequence time 2.4 gives 0.4 and 5 gives 1, so a long tick
        // still brings the child to its end.
        const double local = std::clamp(s.position - entry.start, 0.0, entry.span);
        TweenRecord* child = pool.Find(entry.tween, false);
        if (!child) continue;
        if (ReleaseIfOrphaned(*child)) continue;
        // The result is ignored: a callback that stops the child need not stop the sequence, which
        // has its own guard.
        SeekChild(*child, local, forward, callbacks);
        if (guard.Interrupted()) return false;
    }
    return true;
}

bool Seek(TweenRecord& r, double target, bool forward, bool callbacks) {
    return r.sequence ? SeekSequence(r, target, forward, callbacks) : SeekValue(r, target, forward, callbacks);
}

// Reached the end going forward.
void Complete(TweenRecord& r) {
    // Set before the callback, so that a callback sending the tween back to its start is not
    // overwritten afterwards.
    r.finished = true;
    r.running = false;
    const Guard guard(r);
    Call(r.whenDone);
    if (!guard.Interrupted() && !r.keep) TweenPool::Get().Discard(r);
}

}  // namespace

double TotalLength(const TweenRecord& r) {
    if (r.sequence) return r.duration;
    if (r.duration <= 0) return 0;
    if (IsEndless(r)) return std::numeric_limits<double>::infinity();
    return r.duration * r.loops;
}

double SpanInSequence(const TweenRecord& r) {
    const double length = IsEndless(r) ? r.duration : TotalLength(r);
    return r.delay + length;
}

bool ReleaseIfOrphaned(TweenRecord& r) {
    if (!TargetGone(r)) return false;
    TweenPool::Get().Discard(r);
    return true;
}

void Advance(TweenRecord& r, double seconds) {
    if (ReleaseIfOrphaned(r) || !r.running) return;
    if (r.backward) {
        if (!r.started) {
            r.running = false;
            return;
        }
        Seek(r, r.position - seconds, false, false);
        if (r.position <= 0) r.running = false;
        return;
    }
    if (r.delayDone < r.delay) {
        r.delayDone += seconds;
        if (r.delayDone < r.delay) return;
        // The rest of the tick moves the value: delay 0.5, 0.4 done and a tick of 0.2 leave 0.1.
        seconds = r.delayDone - r.delay;
        r.delayDone = r.delay;
    }
    if (!r.started) Start(r);
    const Guard guard(r);
    if (!Seek(r, r.position + seconds, true, true) || guard.Interrupted()) return;
    if (AtEnd(r)) Complete(r);
}

void FinishNow(TweenRecord& r) {
    if (ReleaseIfOrphaned(r) || r.finished) return;
    // If a callback made this call, the seek that ran it sees the new epoch and stops.
    ++r.epoch;
    if (!r.started) Start(r);
    r.delayDone = r.delay;
    r.backward = false;
    if (IsEndless(r)) {
        // Closes the current leg: 2 s legs at position 3 give loops 2 and a length of 4.
        r.loops = static_cast<int>(LegsDone(r, r.position)) + 1;
        r.endlessCut = true;
    }
    const Guard guard(r);
    if (!Seek(r, TotalLength(r), true, true) || guard.Interrupted()) return;
    Complete(r);
}

void ReturnToStartNow(TweenRecord& r) {
    if (ReleaseIfOrphaned(r)) return;
    ++r.epoch;
    // Silent; started stays set, so the captured start value is kept.
    if (r.started) Seek(r, 0, false, false);
    if (r.endlessCut) {
        r.loops = Tween::kEndless;
        r.endlessCut = false;
    }
    r.position = 0;
    r.delayDone = 0;
    r.running = false;
    r.backward = false;
    r.finished = false;
    r.leftStart = false;
}

}  // namespace engine::detail
