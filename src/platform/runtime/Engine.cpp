/*
 * Runs one frame of the game in a fixed order: pending scene work, deferred calls and input, then
 * as many fixed physics steps as the elapsed time allows, then the frame, late frame and render
 * passes, and last the clean-up of destroyed objects. Systems hook into a phase by id and run in
 * the order they were added. The physics accumulator and the deferred work carry over from one
 * frame to the next.
 */
#include "platform/runtime/Engine.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/ResetRegistry.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/scene/Lifecycle.h"

namespace engine {

namespace detail {
void RunPendingSceneOps();
void ClearScenes();
}  // namespace detail

namespace {

struct System {
    int id;
    std::function<void()> run;
};

struct FrameState {
    double accumulator = 0;
    std::vector<std::function<void()>> nextFrame;
    std::vector<std::function<void()>> running;  // kept to reuse its capacity
};

struct Systems {
    std::array<std::vector<System>, static_cast<std::size_t>(FramePhase::Count)> phases;
    int lastId = 0;
};

FrameState& State() {
    static FrameState state;
    return state;
}

Systems& AllSystems() {
    static Systems systems;
    return systems;
}

void RunPhase(FramePhase phase) {
    // By index: a system may add another, which then runs from the next frame.
    auto& list = AllSystems().phases[static_cast<std::size_t>(phase)];
    // The count is taken first to leave out newly added systems; the second bound stops the loop
    // when a system removes one and the list gets shorter.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) list[i].run();
}

void RunDeferredWork() {
    auto& s = State();
    if (s.nextFrame.empty()) return;
    s.running.clear();
    // Swapped out before running, so work that queues more work fills the other list and waits for
    // the next frame instead of growing this one.
    s.running.swap(s.nextFrame);
    for (auto& work : s.running) work();
    s.running.clear();
}

void PhysicsStep() {
    using detail::Lifecycle;
    detail::BeginPhysicsStep();
    Lifecycle::RunFirstFrames();
    Lifecycle::RunPass(detail::PassHook::PhysicsStep, Lifecycle::CallOnPhysicsStep);
    RunPhase(FramePhase::PhysicsTweens);
    RunPhase(FramePhase::PhysicsWorld);
    RoutineScheduler::Get().ResumeWaiting(WaitKind::PhysicsStep);
    detail::EndPhysicsStep();
}

const bool kRegistered = ResetRegistry::Register("Engine", [] { Engine::Reset(); });

}  // namespace

void Engine::RunFrame(double realSeconds) {
    using detail::Lifecycle;
    auto& s = State();
    detail::BeginFrame(realSeconds);

    detail::RunPendingSceneOps();
    RunDeferredWork();
    RunPhase(FramePhase::Input);

    s.accumulator += detail::ScaledFrameDelta();
    constexpr double kSlack = 1e-9;  // 1/60 s frames must give exactly 5 steps in 6 frames
    int steps = 0;
    // A step taken thanks to the slack leaves the accumulator a hair below zero, which the next
    // frame's time makes up. The step limit keeps a long stall from causing ever longer frames.
    while (s.accumulator + kSlack >= Time::kStepSeconds && steps < Time::kMaxStepsPerFrame) {
        PhysicsStep();
        s.accumulator -= Time::kStepSeconds;
        ++steps;
    }
    // After a stall the rest is dropped rather than owed to later frames.
    if (s.accumulator + kSlack >= Time::kStepSeconds) s.accumulator = std::fmod(s.accumulator, Time::kStepSeconds);

    // PhysicsStep does this too, but a short frame may pass without a single step.
    Lifecycle::RunFirstFrames();
    Lifecycle::RunPass(detail::PassHook::Frame, Lifecycle::CallOnFrame);
    RoutineScheduler::Get().ResumeFramePass();
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::Frame);

    Lifecycle::RunPass(detail::PassHook::LateFrame, Lifecycle::CallOnLateFrame);
    RunPhase(FramePhase::LateFrame);
    RunPhase(FramePhase::Render);
    RoutineScheduler::Get().ResumeWaiting(WaitKind::EndOfFrame);
    Lifecycle::FlushDestroyed();
    Lifecycle::Compact();
}

int Engine::AddSystem(FramePhase phase, std::function<void()> run) {
    auto& systems = AllSystems();
    // Ids start at 1 and are shared by all phases, so RemoveSystem needs no phase and 0 names no
    // system.
    const int id = ++systems.lastId;
    systems.phases[static_cast<std::size_t>(phase)].push_back({id, std::move(run)});
    return id;
}

void Engine::RemoveSystem(int id) {
    for (auto& list : AllSystems().phases) {
        std::erase_if(list, [id](const System& s) { return s.id == id; });
    }
}

void Engine::RunNextFrame(std::function<void()> work) { State().nextFrame.push_back(std::move(work)); }

// Systems stay registered: they are added during static initialisation, as the visibility watch
// does, and that does not run again after a reset.
void Engine::Reset() {
    detail::ClearScenes();
    RoutineScheduler::Get().Clear();
    State().accumulator = 0;
    State().nextFrame.clear();
}

}  // namespace engine
