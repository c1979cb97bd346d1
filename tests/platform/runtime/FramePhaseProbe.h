/*
 * Lets a test run an action at a named place of the engine's frame and tell afterwards whether
 * code is running in the routine pass. RunOnceIn either acts at once, hands the action to the
 * engine, or parks it in a slot that the component's own hooks empty. The frame hook and a frame
 * system each note the current frame count, and InRoutinePass compares the two notes. The probe
 * must be attached and enabled before its answers mean anything.
 */
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace testsupport {

// The places in a frame where game code runs, in frame order; BetweenFrames is outside any.
enum class FramePlace {
    BetweenFrames,
    SceneLoad,
    DeferredWork,
    Input,
    PhysicsStep,
    FrameHook,
    RoutinePass,
    FrameSystem,
    LateHook,
    EndOfFrame,
};

inline const char* NameOf(FramePlace place) {
    // There is no default case, so a compiler can warn when a place is added without a name.
    switch (place) {
        case FramePlace::BetweenFrames: return "BetweenFrames";
        case FramePlace::SceneLoad: return "SceneLoad";
        case FramePlace::DeferredWork: return "DeferredWork";
        case FramePlace::Input: return "Input";
        case FramePlace::PhysicsStep: return "PhysicsStep";
        case FramePlace::FrameHook: return "FrameHook";
        case FramePlace::RoutinePass: return "RoutinePass";
        case FramePlace::FrameSystem: return "FrameSystem";
        case FramePlace::LateHook: return "LateHook";
        case FramePlace::EndOfFrame: return "EndOfFrame";
    }
    return "?";
}

// GoogleTest finds this overload by argument lookup, so failure messages show the name and not a
// number.
inline void PrintTo(FramePlace place, std::ostream* out) { *out << NameOf(place); }

// Kept in step with the enum by hand: a place left out here is silently left out of the tests that
// iterate over it.
inline constexpr FramePlace kEveryFramePlace[] = {
    FramePlace::BetweenFrames, FramePlace::SceneLoad,   FramePlace::DeferredWork, FramePlace::Input,
    FramePlace::PhysicsStep,   FramePlace::FrameHook,   FramePlace::RoutinePass,  FramePlace::FrameSystem,
    FramePlace::LateHook,      FramePlace::EndOfFrame,
};

// A component that runs an action once in a chosen place of the coming frames, and notes the
// frame of its last frame hook and of the last frame-system pass, so a resumption can tell
// whether it came in the routine pass (after the one, before the other).
class FramePhaseProbe : public engine::Component {
public:
    // The system added in OnEnable captures this, so it must be gone before the probe's memory is.
    ~FramePhaseProbe() override {
        for (int id : systems_) engine::Engine::RemoveSystem(id);
    }

    void RunOnceIn(FramePlace place, std::function<void()> action) {
        switch (place) {
            // Runs inside this call, so the place is only right when the caller is itself between
            // frames.
            case FramePlace::BetweenFrames: action(); return;
            case FramePlace::SceneLoad:
                engine::SceneManager::Register("Phase Probe Load", [action](engine::Scene&) { action(); });
                // Additive, because the action may still use objects that are already there, such
                // as this probe.
                engine::SceneManager::Load("Phase Probe Load", engine::LoadMode::Additive);
                return;
            case FramePlace::DeferredWork: engine::Engine::RunNextFrame(std::move(action)); return;
            case FramePlace::Input: OnceInPhase(engine::FramePhase::Input, std::move(action)); return;
            case FramePlace::PhysicsStep: onStep_ = std::move(action); return;
            case FramePlace::FrameHook: onFrame_ = std::move(action); return;
            // StartRoutine runs After up to its wait before returning, so the action itself comes
            // with the resumption.
            case FramePlace::RoutinePass: StartRoutine(After(engine::NextFrame{}, std::move(action))); return;
            case FramePlace::FrameSystem: OnceInPhase(engine::FramePhase::Frame, std::move(action)); return;
            case FramePlace::LateHook: onLate_ = std::move(action); return;
            case FramePlace::EndOfFrame: StartRoutine(After(engine::EndOfFrame{}, std::move(action))); return;
        }
    }

    // True between this frame's frame hooks and its frame systems.
    [[nodiscard]] bool InRoutinePass() const {
        const long long now = engine::Time::FrameCount();
        // In frame 7 the hook sets its note to 7 while the system's is still 6, which gives true;
        // once the system has run, 7 < 7 gives false.
        return lastFrameHook_ == now && lastFrameSystem_ < now;
    }

protected:
    void OnFrame() override {
        lastFrameHook_ = engine::Time::FrameCount();
        Take(onFrame_);
    }
    void OnPhysicsStep() override { Take(onStep_); }
    void OnLateFrame() override { Take(onLate_); }
    void OnEnable() override {
        systems_.push_back(engine::Engine::AddSystem(engine::FramePhase::Frame,
                                                     [this] { lastFrameSystem_ = engine::Time::FrameCount(); }));
    }

private:
    template <typename Wait>
    static engine::Routine After(Wait wait, std::function<void()> action) {
        // Both parameters are taken by value, so they live in the coroutine frame and are still
        // valid after the wait.
        co_await wait;
        action();
    }
    static void Take(std::function<void()>& slot) {
        if (!slot) return;
        // The slot is emptied before the call, so an action that fills it again is kept for the
        // next pass and not wiped out.
        const std::function<void()> action = std::exchange(slot, nullptr);
        action();
    }
    void OnceInPhase(engine::FramePhase phase, std::function<void()> action) {
        // Copies of a std::function copy its closure, but all of them share this one slot, so the
        // action runs once. The system stays registered as a no-op until the destructor removes
        // it.
        auto pending = std::make_shared<std::function<void()>>(std::move(action));
        systems_.push_back(engine::Engine::AddSystem(phase, [pending] { Take(*pending); }));
    }

    // An empty slot means nothing to do; a second request for the same place before the first has
    // run replaces it.
    std::function<void()> onStep_, onFrame_, onLate_;
    std::vector<int> systems_;
    long long lastFrameHook_ = -1;
    long long lastFrameSystem_ = -1;
};

}  // namespace testsupport
