#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Liveness.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTrack.h"

namespace engine::detail {

// A tween placed in a sequence, or a callback (no tween).
struct SequenceEntry {
    double start = 0;
    double span = 0;
    TweenId tween;
    std::function<void()> callback;
};

// The state behind a Tween or TweenSequence handle. Records live in the pool and are reused,
// so their allocations (callbacks, sequence entries) are kept between uses.
struct TweenRecord {
    std::uint32_t slot = 0;
    std::uint32_t generation = 1;
    bool alive = false;
    bool sequence = false;

    TweenTrack track;                    // value tweens
    std::vector<SequenceEntry> entries;  // sequences
    double lastPlaced = 0;               // where With places, in a sequence

    double duration = 0;  // of one leg; the whole timeline for a sequence
    double delay = 0;
    int loops = 1;
    bool endlessCut = false;  // an endless tween finished early runs endless again on replay
    LoopMode loopMode = LoopMode::Restart;
    Ease ease = kDefaultEase;
    TweenClock clock = TweenClock::GameFrame;
    bool keep = false;
    bool offset = false;
    bool fromGiven = false;

    // The playhead: position runs from 0 to the total length, after the delay.
    double position = 0;
    double delayDone = 0;
    bool running = true;
    bool backward = false;
    bool started = false;
    bool finished = false;
    bool leftStart = false;   // a sequence has moved off 0 since it last stood there
    std::uint32_t epoch = 0;  // moves on whenever a control call moves the playhead

    bool tied = false;
    LiveId tie;
    TweenId owner;  // the sequence that runs this tween, if any

    std::function<void()> whenDone;
    std::function<void()> whenLegEnds;

    std::uint32_t listTicket = 0;  // entries of the update lists carry it; stale ones are dropped
};

}  // namespace engine::detail
