#include "platform/runtime/Routine.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Component.h"

namespace engine {
namespace {

// Freed frames by size class (multiples of 64 bytes up to 4 KiB); larger frames are rare and
// go straight to the heap. Main thread only, like every routine. Under the address sanitizer
// every frame is the heap's, so a frame used after it ended is still caught.
constexpr std::size_t kFrameGrain = 64;
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kPooledClasses = 0;
#else
constexpr std::size_t kPooledClasses = 64;
#endif

std::vector<void*>& FreeFrames(std::size_t sizeClass) {
    static std::vector<void*> lists[kPooledClasses + 1];
    return lists[sizeClass];
}

std::size_t SizeClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t sizeClass = SizeClass(size);
    if (sizeClass >= kPooledClasses) return ::operator new(size);
    std::vector<void*>& free = FreeFrames(sizeClass);
    if (free.empty()) return ::operator new(sizeClass * kFrameGrain);
    void* frame = free.back();
    free.pop_back();
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = SizeClass(size);
    if (sizeClass >= kPooledClasses) {
        ::operator delete(frame);
        return;
    }
    std::vector<void*>& free = FreeFrames(sizeClass);
    // Growing the list may fail only when memory is gone; the frame is then given back.
    try {
        free.push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}


Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::Nest(Handle child, std::coroutine_handle<> parent, std::uint32_t slot) {
    child.promise().slot = slot;
    child.promise().continuation = parent;
    RoutineScheduler::Get().SetLeaf(slot, child);
    return child;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto& p = finished.promise();
    auto& scheduler = RoutineScheduler::Get();
    if (p.failed || !p.continuation) {
        // The outermost routine ended (or a step failed): the scheduler frees the frames.
        if (!p.failed) scheduler.MarkFinished(p.slot);
        return std::noop_coroutine();
    }
    scheduler.SetLeaf(p.slot, p.continuation);
    return p.continuation;
}

void Routine::promise_type::unhandled_exception() {
    failed = true;
    RoutineScheduler::Get().MarkFailed(slot);
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A timed routine stopped on an error: ") + e.what());
    } catch (...) {
        Log::Error("A timed routine stopped on an unknown error");
    }
}

namespace detail {
void Suspend(std::uint32_t slot, std::coroutine_handle<> leaf, WaitKind kind, double seconds) {
    RoutineScheduler::Get().Suspend(slot, leaf, kind, seconds);
}
}  // namespace detail

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine.IsValid()) return {};
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    const std::uint32_t generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s = Slot{};
    s.generation = generation;
    s.top = routine.Release();
    s.top.promise().slot = index;
    s.leaf = s.top;
    s.host = &host;
    s.hostId = host.Identity();
    s.inUse = true;
    ++live_;
    ++host.liveRoutines_;
    const RoutineHandle handle{index, generation};
    Resume(index);
    return handle;
}

bool RoutineScheduler::IsAlive(RoutineHandle handle) const {
    return handle.slot != 0 && handle.slot < slots_.size() && slots_[handle.slot].inUse &&
           slots_[handle.slot].generation == handle.generation;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsAlive(handle)) return;
    Slot& s = slots_[handle.slot];
    if (s.running) {
        s.stopRequested = true;  // freed once it has suspended
    } else {
        Free(handle.slot);
    }
}

void RoutineScheduler::StopAllOf(Component& host) {
    if (host.liveRoutines_ == 0) return;
    for (std::uint32_t i = 1; i < slots_.size(); ++i) {
        if (slots_[i].inUse && slots_[i].host == &host && slots_[i].hostId == host.Identity()) {
            Stop({i, slots_[i].generation});
        }
    }
}

void RoutineScheduler::Suspend(std::uint32_t slot, std::coroutine_handle<> leaf, WaitKind kind, double seconds) {
    Slot& s = slots_[slot];
    s.leaf = leaf;
    s.waiting = kind;
    if (kind == WaitKind::GameSeconds) s.wakeAt = Time::Now() + seconds;
    if (kind == WaitKind::RealSeconds) s.wakeAt = Time::RealNow() + seconds;
    ListFor(kind).push_back({slot, s.generation, Time::FrameCount()});
}

std::vector<RoutineScheduler::Waiter>& RoutineScheduler::ListFor(WaitKind kind) {
    switch (kind) {
        case WaitKind::PhysicsStep: return physicsStep_;
        case WaitKind::EndOfFrame: return endOfFrame_;
        case WaitKind::GameSeconds:
        case WaitKind::RealSeconds: return timed_;
        default: return nextFrame_;
    }
}

bool RoutineScheduler::IsWaiting(const Waiter& w, WaitKind kind) const {
    const Slot& s = slots_[w.slot];
    return s.inUse && s.generation == w.generation && s.waiting == kind;
}

void RoutineScheduler::Resume(std::uint32_t index) {
    {
        Slot& s = slots_[index];
        s.waiting = WaitKind::None;
        s.running = true;
        std::coroutine_handle<> leaf = s.leaf;
        leaf.resume();  // may start routines and so move slots_
    }
    Slot& s = slots_[index];
    s.running = false;
    if (s.finished || s.failed || s.stopRequested) Free(index);
}

void RoutineScheduler::ResumeWaiting(WaitKind kind) {
    auto& list = ListFor(kind);
    if (list.empty()) return;
    // Routines that wait again while this pass runs go to the fresh list: the next pass.
    scratch_.clear();
    scratch_.swap(list);
    for (const Waiter& w : scratch_) {
        if (IsWaiting(w, kind)) Resume(w.slot);
    }
    scratch_.clear();
}

void RoutineScheduler::ResumeFramePass() {
    // Both lists are taken before anything resumes, so no wait made in this pass ends in it.
    // Frame waits made earlier in this frame (a load, input, a step, a frame hook) stay for the
    // next: they sit at the tail, as frames only grow.
    scratch_.clear();
    scratch_.swap(nextFrame_);
    const long long frame = Time::FrameCount();
    const auto thisFrame =
        std::find_if(scratch_.begin(), scratch_.end(), [frame](const Waiter& w) { return w.frame >= frame; });
    nextFrame_.insert(nextFrame_.end(), thisFrame, scratch_.end());
    scratch_.erase(thisFrame, scratch_.end());
    timedScratch_.clear();
    timedScratch_.swap(timed_);

    for (const Waiter& w : scratch_) {
        if (IsWaiting(w, WaitKind::NextFrame)) Resume(w.slot);
    }
    scratch_.clear();

    const double now = Time::Now() + Time::kDueSlackSeconds;
    const double realNow = Time::RealNow() + Time::kDueSlackSeconds;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < timedScratch_.size(); ++i) {
        const Waiter w = timedScratch_[i];
        const Slot& s = slots_[w.slot];
        if (!s.inUse || s.generation != w.generation) continue;
        if (s.waiting == WaitKind::GameSeconds) {
            if (now >= s.wakeAt) {
                Resume(w.slot);
                continue;
            }
        } else if (s.waiting == WaitKind::RealSeconds) {
            if (realNow >= s.wakeAt) {
                Resume(w.slot);
                continue;
            }
        } else {
            continue;
        }
        timedScratch_[kept++] = w;
    }
    // Those still waiting keep their place ahead of the waits made during the pass.
    timedScratch_.resize(kept);
    timedScratch_.insert(timedScratch_.end(), timed_.begin(), timed_.end());
    timed_.swap(timedScratch_);
    timedScratch_.clear();
}

void RoutineScheduler::Free(std::uint32_t index) {
    Slot& s = slots_[index];
    if (!s.inUse) return;
    Routine::Handle top = s.top;
    Component* host = s.host;
    const bool hostAlive = liveness::IsAlive(s.hostId);
    s.inUse = false;
    s.top = {};
    s.leaf = {};
    s.host = nullptr;
    free_.push_back(index);
    --live_;
    if (hostAlive && host) --host->liveRoutines_;
    // Destroying the outermost frame destroys the routines it awaits along with it.
    if (top) top.destroy();
}

void RoutineScheduler::Clear() {
    for (std::uint32_t i = 1; i < slots_.size(); ++i) {
        if (slots_[i].inUse) Free(i);
    }
    nextFrame_.clear();
    timed_.clear();
    physicsStep_.clear();
    endOfFrame_.clear();
}

}  // namespace engine
