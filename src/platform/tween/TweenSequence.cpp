/*
 * Builds a sequence's timeline by appending entries to its record. Each placing call looks the
 * record up by id and does nothing if it is gone; a tween must first pass Adopt, which takes it
 * off its own clock, and then Place stores its start and its span as they are at that moment.
 * Playback later reads these entries to move the tweens and run the callbacks.
 */
#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPlayback.h"
#include "platform/tween/TweenPool.h"

namespace engine {
namespace {

using detail::SequenceEntry;
using detail::TweenPool;
using detail::TweenRecord;

// Takes the tween over from its own clock; an empty handle is the "none" some callers pass.
TweenRecord* Adopt(TweenId sequence, const Tween& tween) {
    if (tween.Id().generation == 0) return nullptr;
    TweenRecord* child = TweenPool::Get().Find(tween.Id(), false);
    if (!child) {
        Log::Warning("Tween: a discarded tween cannot join a sequence");
        return nullptr;
    }
    if (child->owner.generation != 0) {
        Log::Error("Tween: a tween already in a sequence cannot join another; ignored");
        return nullptr;
    }
    if (child->loops == Tween::kEndless) Log::Warning("Tween: an endless tween runs one leg in a sequence");
    child->owner = sequence;
    child->running = false;
    // With its list entry stale, the update passes skip the tween and only the sequence moves it.
    TweenPool::Get().Unlist(*child);
    return child;
}

void Place(TweenRecord& s, double start, TweenRecord* child, std::function<void()> callback) {
    SequenceEntry entry;
    entry.start = std::max(0.0, start);
    entry.span = child ? detail::SpanInSequence(*child) : 0;
    // Generation 0 marks a callback entry for playback.
    entry.tween = child ? TweenId{child->slot, child->generation} : TweenId{};
    entry.callback = std::move(callback);
    // Then with a span of 1.5 on a length of 2 starts at 2 and makes the length 3.5; an entry that
    // ends earlier leaves the length unchanged.
    s.duration = std::max(s.duration, entry.start + entry.span);
    // Callbacks count too, so With after ThenCall starts at the callback.
    s.lastPlaced = entry.start;
    s.entries.push_back(std::move(entry));
}

}  // namespace

TweenSequence TweenSequence::Then(Tween tween) const {
    if (TweenRecord* s = TweenPool::Get().Find(id_, true)) {
        if (TweenRecord* child = Adopt(id_, tween)) Place(*s, s->duration, child, nullptr);
    }
    return *this;
}

TweenSequence TweenSequence::With(Tween tween) const {
    if (TweenRecord* s = TweenPool::Get().Find(id_, true)) {
        if (TweenRecord* child = Adopt(id_, tween)) Place(*s, s->lastPlaced, child, nullptr);
    }
    return *this;
}

TweenSequence TweenSequence::At(float seconds, Tween tween) const {
    if (TweenRecord* s = TweenPool::Get().Find(id_, true)) {
        if (seconds < 0) Log::Warning("Tween: a sequence place before 0 reads as 0");
        if (TweenRecord* child = Adopt(id_, tween)) Place(*s, seconds, child, nullptr);
    }
    return *this;
}

TweenSequence TweenSequence::ThenCall(std::function<void()> callback) const {
    // A callback has no span, so the next Then starts at the same point.
    if (TweenRecord* s = TweenPool::Get().Find(id_, true)) Place(*s, s->duration, nullptr, std::move(callback));
    return *this;
}

float TweenSequence::Length() const {
    const TweenRecord* s = TweenPool::Get().Find(id_, true);
    // The sequence's own delay is not included.
    return s ? static_cast<float>(s->duration) : 0;
}

}  // namespace engine
