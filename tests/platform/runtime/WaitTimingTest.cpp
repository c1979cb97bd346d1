/*
 * Checks that a wait's length in frames does not depend on where in the frame it was made. Each
 * test combines one place with one wait: the probe starts the waiting routine at that place,
 * frames run until it resumes, and the difference of the two frame counts must match the table.
 * The routine also asks the probe whether it came back in the routine pass.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "platform/runtime/Engine.h"
#include "platform/runtime/FramePhaseProbe.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"

using namespace engine;
using testsupport::FramePhaseProbe;
using testsupport::FramePlace;

namespace {

enum class Clock { Frame, Game, Real };

struct WaitCase {
    const char* name;
    Clock clock;
    double seconds;
    // Only game waits stretch with the scale: 1 s at 0.2 takes 5 s of frames, 5 * 60 = 300, while
    // a real second stays at 60.
    float scale;
    long long frames;  // after the frame it was made in
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

// On the fixed 1/60 s clock a wait of N frames' worth of time ends N frames on, wherever in a
// frame it was made, and always in the routine pass.
const WaitCase kWaits[] = {
    {"OneFrame", Clock::Frame, 0, 1, 1},
    {"Game0_2s", Clock::Game, 0.2, 1, 12},
    {"Game1s", Clock::Game, 1, 1, 60},
    {"Game2s", Clock::Game, 2, 1, 120},
    {"Game3s", Clock::Game, 3, 1, 180},
    {"Real0_5s", Clock::Real, 0.5, 1, 30},
    {"Real1s", Clock::Real, 1, 1, 60},
    {"Game1sInSlowMotion", Clock::Game, 1, 0.2f, 300},
    {"Real1sInSlowMotion", Clock::Real, 1, 0.2f, 60},
    {"OneFrameInSlowMotion", Clock::Frame, 0, 0.2f, 1},
};

// The case, the results and the probe are held by reference, so they must all outlive the wait.
Routine Await(const WaitCase& c, long long& resumedAt, bool& inRoutinePass, const FramePhaseProbe& probe) {
    if (c.clock == Clock::Frame) co_await NextFrame{};
    if (c.clock == Clock::Game) co_await Seconds(c.seconds);
    if (c.clock == Clock::Real) co_await RealSeconds(c.seconds);
    resumedAt = Time::FrameCount();
    inRoutinePass = probe.InRoutinePass();
}

class WaitLength : public ::testing::TestWithParam<std::tuple<FramePlace, WaitCase>> {
protected:
    void TearDown() override {
        Engine::Reset();
        // The scale is global, so a slow-motion case must not pass it on to the next test.
        Time::SetScale(1);
    }
    FramePhaseProbe& probe = SceneObject::Create("probe").Attach<FramePhaseProbe>();
};

TEST_P(WaitLength, EndsOnTheFrameItsLengthNamesFromEveryPlaceInTheFrame) {
    const auto& [place, wait] = GetParam();
    Time::SetScale(wait.scale);
    Engine::RunFrames(3);  // any frame of the clock will do, not only the first
    long long madeAt = -1, resumedAt = -1;
    bool inRoutinePass = false;
    probe.RunOnceIn(place, [&] {
        madeAt = Time::FrameCount();
        probe.StartRoutine(Await(wait, resumedAt, inRoutinePass, probe));
    });
    // The longest wait is 300 frames, so 400 is ample, and a wait that never ends fails the test
    // instead of hanging it.
    for (int i = 0; i < 400 && resumedAt < 0; ++i) Engine::RunFrame();
    // Checked first, since with no start frame the difference below would mean nothing.
    ASSERT_GE(madeAt, 0) << "the wait was never made";
    EXPECT_EQ(resumedAt - madeAt, wait.frames);
    EXPECT_TRUE(inRoutinePass) << "resumed outside the routine pass";
}

// GoogleTest wants unique names of letters, digits and underscores, hence 0_2s for 0.2 s in the
// table.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<FramePlace, WaitCase>>& c) {
    return std::string(NameOf(std::get<0>(c.param))) + "_" + std::get<1>(c.param).name;
}

// Ten places times ten waits give 100 tests, named like SceneLoad_Game1s.
INSTANTIATE_TEST_SUITE_P(EachPlaceAndLength, WaitLength,
                         ::testing::Combine(::testing::ValuesIn(testsupport::kEveryFramePlace), ::testing::ValuesIn(kWaits)),
                         CaseName);

}  // namespace
