/*
 * Hands out tween and sequence records by slot and generation, takes them back for reuse, and
 * advances the listed ones in a frame pass and a physics pass. Each kind has its own pool and free
 * list, while the two update lists are split by clock and hold both kinds. List entries are not
 * removed when a record changes: a new ticket makes them stale, the pass skips them, and they are
 * swept out when it ends.
 */
#include "platform/tween/TweenPool.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/tween/TweenPlayback.h"

namespace engine::detail {
namespace {

constexpr std::size_t kSequenceEntriesReserved = 16;

// Back to a fresh record; the callbacks' and entries' storage is kept for the next use.
void Refresh(TweenRecord& r, bool sequence) {
    // Slot, generation, epoch and listTicket are left alone: they carry on across uses to tell old
    // names, guards and list entries from new ones.
    r.alive = true;
    r.sequence = sequence;
    r.track = std::monostate{};
    r.entries.clear();
    r.lastPlaced = 0;
    r.duration = 0;
    r.delay = 0;
    r.loops = 1;
    r.endlessCut = false;
    r.loopMode = LoopMode::Restart;
    r.ease = kDefaultEase;
    r.clock = TweenClock::GameFrame;
    r.keep = false;
    r.offset = false;
    r.fromGiven = false;
    r.position = 0;
    r.delayDone = 0;
    r.running = true;
    r.backward = false;
    r.started = false;
    r.finished = false;
    r.leftStart = false;
    r.tied = false;
    r.tie = {};
    r.owner = {};
    r.whenDone = nullptr;
    r.whenLegEnds = nullptr;
}

float SecondsFor(TweenClock clock) {
    return clock == TweenClock::RealFrame ? Time::RealFrameSeconds() : Time::FrameSeconds();
}

// Hooked in once, at start-up: a first use may come from inside a reset.
const bool kHooked = [] {
    // The lambdas reach the pool only when they are called, so hooking in does not build it.
    Engine::AddSystem(FramePhase::PhysicsTweens, [] { TweenPool::Get().RunPhysicsPass(); });
    Engine::AddSystem(FramePhase::Frame, [] { TweenPool::Get().RunFramePass(); });
    return ResetRegistry::Register("Tweens", [] { TweenPool::Get().DiscardAll(); });
}();

}  // namespace

TweenPool& TweenPool::Get() {
    static TweenPool pool;
    return pool;
}

TweenId TweenPool::Create(bool sequence) {
    Records& pool = PoolOf(sequence);
    auto& free = FreeOf(sequence);
    std::uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        const std::size_t reserved = sequence ? reservedSequences_ : reservedTweens_;
        // The pool only grows, so its size equals the reserve once and the warning is not repeated
        // for each further record.
        if (reserved > 0 && pool.size() == reserved) {
            Log::Warning(std::string("Tween: more ") + (sequence ? "sequences" : "tweens") + " than the " +
                         std::to_string(reserved) + " reserved; growing");
        }
        slot = static_cast<std::uint32_t>(pool.size());
        // Each record is its own allocation, so growing the vector leaves references held by a
        // running playhead valid.
        pool.push_back(std::make_unique<TweenRecord>());
        pool.back()->slot = slot;
    }
    TweenRecord& r = *pool[slot];
    Refresh(r, sequence);
    Relist(r);
    return {slot, r.generation};
}

TweenRecord* TweenPool::Find(TweenId id, bool sequence) {
    Records& pool = PoolOf(sequence);
    if (id.generation == 0 || id.slot >= pool.size()) return nullptr;
    TweenRecord& r = *pool[id.slot];
    return r.alive && r.generation == id.generation ? &r : nullptr;
}

void TweenPool::Discard(TweenRecord& r) {
    if (!r.alive) return;
    r.alive = false;
    // Old ids stop matching here; 0 is skipped on overflow because it names nothing.
    if (++r.generation == 0) r.generation = 1;
    ++r.listTicket;
    for (const SequenceEntry& entry : r.entries) {
        if (TweenRecord* child = Find(entry.tween, false)) Discard(*child);
    }
    r.entries.clear();
    r.track = std::monostate{};
    r.whenDone = nullptr;
    r.whenLegEnds = nullptr;
    FreeOf(r.sequence).push_back(r.slot);
}

void TweenPool::Relist(TweenRecord& r) {
    // The new ticket makes an earlier entry stale in either list, so at most one entry is current.
    // The clock must be set first, as it picks the list.
    ++r.listTicket;
    ListFor(r).push_back({r.slot, r.generation, r.listTicket, r.sequence});
}

void TweenPool::Unlist(TweenRecord& r) { ++r.listTicket; }

void TweenPool::Reserve(std::size_t tweens, std::size_t sequences) {
    auto grow = [](Records& pool, std::vector<std::uint32_t>& free, std::size_t count, bool sequence) {
        free.reserve(count);
        pool.reserve(count);
        // The count is a total, so records already made reduce what is added.
        while (pool.size() < count) {
            const auto slot = static_cast<std::uint32_t>(pool.size());
            auto r = std::make_unique<TweenRecord>();
            r->slot = slot;
            if (sequence) r->entries.reserve(kSequenceEntriesReserved);
            pool.push_back(std::move(r));
            free.push_back(slot);
        }
    };
    grow(tweens_, freeTweens_, tweens, false);
    grow(sequences_, freeSequences_, sequences, true);
    reservedTweens_ = std::max(reservedTweens_, tweens);
    reservedSequences_ = std::max(reservedSequences_, sequences);
    // Either list may have to hold every record, depending on their clocks.
    frameList_.reserve(reservedTweens_ + reservedSequences_);
    physicsList_.reserve(reservedTweens_ + reservedSequences_);
}

bool TweenPool::IsCurrent(const ListEntry& e, const std::vector<ListEntry>& list) {
    const Records& pool = PoolOf(e.sequence);
    // Pools never shrink, so the slot is a valid index even for a stale entry.
    const TweenRecord& r = *pool[e.slot];
    return r.alive && r.generation == e.generation && r.listTicket == e.ticket && &ListFor(r) == &list;
}

void TweenPool::RunPass(std::vector<ListEntry>& list) {
    // By index and up to the count at the start: tweens made during the pass run from the next.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, because a tween made in a callback may reallocate the list.
        const ListEntry entry = list[i];
        if (!IsCurrent(entry, list)) continue;
        TweenRecord& r = *PoolOf(entry.sequence)[entry.slot];
        Advance(r, SecondsFor(r.clock));
    }
    // Swept after the loop so that the indexes hold during it; suspended tweens stay listed.
    std::erase_if(list, [&](const ListEntry& e) { return !IsCurrent(e, list); });
}

void TweenPool::RunFramePass() { RunPass(frameList_); }
void TweenPool::RunPhysicsPass() { RunPass(physicsList_); }

void TweenPool::DiscardAll() {
    for (auto* pool : {&tweens_, &sequences_}) {
        // Discard returns early for records that are not alive, so no slot enters a free list
        // twice.
        for (auto& r : *pool) Discard(*r);
    }
    frameList_.clear();
    physicsList_.clear();
}

std::size_t TweenPool::AliveCount() const {
    std::size_t n = 0;
    for (const auto* pool : {&tweens_, &sequences_}) {
        for (const auto& r : *pool) n += r->alive ? 1 : 0;
    }
    return n;
}

}  // namespace engine::detail

