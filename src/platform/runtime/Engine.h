#pragma once

#include <functional>

#include "platform/runtime/Time.h"

namespace engine {

// Where a subsystem's work sits in the frame.
enum class FramePhase {
    Input,          // device events become action notifications
    PhysicsTweens,  // in each physics step, after the components' step hooks
    PhysicsWorld,   // in each physics step: the world step and trigger reports
    Animation,      // after the components' frame hooks and routines: animators
    Frame,          // after the animators: frame tweens
    LateFrame,      // after the components' late hooks: the camera brain
    Render,
    Count
};

// The frame loop. One frame:
//   scene loads and deferred work asked for earlier; input;
//   physics steps while the game-time accumulator holds one (at most 8): first-frame hooks,
//     step hooks, physics tweens, the world step with trigger reports, routines waiting for
//     the step;
//   first-frame hooks, frame hooks, routines waiting for the frame or for time, animators,
//     frame systems;
//   late hooks, late systems, rendering, end-of-frame routines, deferred destruction.
class Engine {
public:
    static void RunFrame(double realSeconds = Time::kFrameSeconds);
    static void RunFrames(int count) {
        for (int i = 0; i < count; ++i) RunFrame();
    }

    // Systems stay registered for the whole run (resets keep them); ids remove them.
    static int AddSystem(FramePhase phase, std::function<void()> run);
    static void RemoveSystem(int id);

    // Runs at the start of the next frame: how asynchronous work completes "on a later frame".
    static void RunNextFrame(std::function<void()> work);

    // Destroys every object and scene and forgets pending work: a fresh start.
    static void Reset();
};

}  // namespace engine
