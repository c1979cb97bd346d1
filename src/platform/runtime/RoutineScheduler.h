#pragma once

// The engine's side of timed routines. Only the engine layer includes this.

#include <coroutine>
#include <cstdint>
#include <vector>

#include "platform/runtime/Routine.h"
#include "platform/scene/Liveness.h"

namespace engine {

class RoutineScheduler {
public:
    static RoutineScheduler& Get();

    RoutineHandle Start(Component& host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(Component& host);
    [[nodiscard]] bool IsAlive(RoutineHandle handle) const;

    // Resumes the routines waiting for this kind of moment (physics step, end of frame).
    void ResumeWaiting(WaitKind kind);
    // The frame's routine pass: frame waits made before this frame began, then the timed waits
    // that are due. Waits made while the pass runs are left to the next frame's pass.
    void ResumeFramePass();

    // Frees every routine at once (engine reset).
    void Clear();
    [[nodiscard]] std::size_t LiveCount() const { return live_; }

    // Used by the coroutine machinery.
    void Suspend(std::uint32_t slot, std::coroutine_handle<> leaf, WaitKind kind, double seconds);
    void SetLeaf(std::uint32_t slot, std::coroutine_handle<> leaf) { slots_[slot].leaf = leaf; }
    void MarkFinished(std::uint32_t slot) { slots_[slot].finished = true; }
    void MarkFailed(std::uint32_t slot) { slots_[slot].failed = true; }

private:
    struct Slot {
        Routine::Handle top;
        std::coroutine_handle<> leaf;
        Component* host = nullptr;
        LiveId hostId;
        std::uint32_t generation = 0;
        WaitKind waiting = WaitKind::None;
        double wakeAt = 0;
        bool inUse = false;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
        bool failed = false;
    };
    struct Waiter {
        std::uint32_t slot;
        std::uint32_t generation;
        long long frame;  // the frame it was made in
    };

    void Resume(std::uint32_t slot);
    void Free(std::uint32_t slot);
    bool IsWaiting(const Waiter& w, WaitKind kind) const;
    std::vector<Waiter>& ListFor(WaitKind kind);

    std::vector<Slot> slots_{1};  // slot 0 stays unused: the empty handle
    std::vector<std::uint32_t> free_;
    std::vector<Waiter> nextFrame_, timed_, physicsStep_, endOfFrame_, scratch_, timedScratch_;
    std::size_t live_ = 0;
};

}  // namespace engine
