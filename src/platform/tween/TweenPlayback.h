#pragma once

#include "platform/tween/TweenRecord.h"

namespace engine::detail {

// How tweens and sequences move along their timelines. Callbacks may do anything, discarding
// or replaying the very tween that called them, so after each one the playhead checks that it
// is still in charge.

// One tick of a tween or sequence that runs by itself.
void Advance(TweenRecord& record, double seconds);

// Length after the delay: duration × legs; infinite for an endless tween.
double TotalLength(const TweenRecord& record);
// Delay and length, as placed in a sequence (an endless tween counts one leg there).
double SpanInSequence(const TweenRecord& record);

// Both release a tween whose target is gone instead, touching neither it nor a callback.
void FinishNow(TweenRecord& record);
void ReturnToStartNow(TweenRecord& record);

// A tween tied to a destroyed object is discarded, running or suspended; true if it was.
bool ReleaseIfOrphaned(TweenRecord& record);

}  // namespace engine::detail
