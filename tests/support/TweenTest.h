/*
 * Gives tween tests a float to drive, a journal for callbacks and time in whole frames, and resets
 * the engine after each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tweens.h"

namespace testsupport {

// A float the tweens drive, a journal for their callbacks, and a clock of 1/60 s frames.
class TweenTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Engine::Reset(); }

    // The tween keeps a pointer to its float, so a caller's target must outlive it.
    engine::Tween Linear(float to = 10, float seconds = 1, float* target = nullptr) {
        float* value = target ? target : &v;
        return engine::Tweens::Float([value] { return *value; }, [value](float x) { *value = x; }, to, seconds)
            .WithEase(engine::Ease::Linear);
    }

    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }

    // Rounds to the nearest frame, so 0.5 s runs 30 frames.
    static void RunSeconds(double seconds) {
        engine::Engine::RunFrames(static_cast<int>(std::lround(seconds / engine::Time::kFrameSeconds)));
    }

    float v = 0;
    std::vector<std::string> journal;
};

}  // namespace testsupport
