#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/TweenRecord.h"

namespace engine::detail {

// Owns every tween and sequence record and runs the update passes. Records are reused and
// room can be reserved, so steady play allocates nothing.
class TweenPool {
public:
    static TweenPool& Get();

    TweenId Create(bool sequence);
    [[nodiscard]] TweenRecord* Find(TweenId id, bool sequence);
    // No callbacks run; a sequence takes its tweens with it.
    void Discard(TweenRecord& record);

    // Called when the clock changes or a sequence takes the tween over.
    void Relist(TweenRecord& record);
    void Unlist(TweenRecord& record);

    void Reserve(std::size_t tweens, std::size_t sequences);
    void RunFramePass();
    void RunPhysicsPass();
    void DiscardAll();
    [[nodiscard]] std::size_t AliveCount() const;

private:
    struct ListEntry {
        std::uint32_t slot;
        std::uint32_t generation;
        std::uint32_t ticket;
        bool sequence;
    };
    using Records = std::vector<std::unique_ptr<TweenRecord>>;

    Records& PoolOf(bool sequence) { return sequence ? sequences_ : tweens_; }
    std::vector<std::uint32_t>& FreeOf(bool sequence) { return sequence ? freeSequences_ : freeTweens_; }
    std::vector<ListEntry>& ListFor(const TweenRecord& record) {
        return record.clock == TweenClock::PhysicsStep ? physicsList_ : frameList_;
    }
    [[nodiscard]] bool IsCurrent(const ListEntry& entry, const std::vector<ListEntry>& list);
    void RunPass(std::vector<ListEntry>& list);

    Records tweens_;
    Records sequences_;
    std::vector<std::uint32_t> freeTweens_;
    std::vector<std::uint32_t> freeSequences_;
    std::vector<ListEntry> frameList_;
    std::vector<ListEntry> physicsList_;
    std::size_t reservedTweens_ = 0;
    std::size_t reservedSequences_ = 0;
};

}  // namespace engine::detail
