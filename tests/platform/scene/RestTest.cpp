/*
 * Checks resting, a state in which a component skips its frame and late-frame hooks while its
 * physics steps go on. Rester counts the hooks it gets and keeps the seconds reported when a rest
 * ends. The tests switch resting on and off between frames of the global engine and compare the
 * counts, then the order in which woken components run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

using namespace engine;

namespace {

class Rester : public Component {
public:
    // The answer given by MayRest; while false, SetResting(true) leaves the component awake.
    bool mayRest = true;
    // Not owned; two resters share one list so their relative order shows. Null records nothing.
    std::vector<int>* order = nullptr;
    int tag = 0;
    int frames = 0, lates = 0, steps = 0;
    std::vector<float> restEnds;

    [[nodiscard]] bool MayRest() const override { return mayRest; }

protected:
    void OnFrame() override {
        ++frames;
        if (order) order->push_back(tag);
    }
    void OnLateFrame() override { ++lates; }
    void OnPhysicsStep() override { ++steps; }
    void OnRestEnd(float seconds) override { restEnds.push_back(seconds); }
};

class Rest : public ::testing::Test {
protected:
    void TearDown() override { Engine::Reset(); }
    static Rester& Make() { return SceneObject::Create("rester").Attach<Rester>(); }
};

// 60 frames of rest (one second, 50 physics steps), the component switched off for part of it.
TEST_F(Rest, RestStopsOnlyFrameHooksAndWakingTellsTheTimeMissedWhileRunning) {
    struct Case {
        const char* name;
        bool mayRest;
        int offAt, onAt;  // frames into the rest; -1: never
        int frames;       // frame and late hooks run during the rest
        std::vector<float> restEnds;
    };
    const Case cases[] = {
        {"rests", true, -1, -1, 0, {1.0f}},
        {"may not rest: the ask is ignored", false, -1, -1, 60, {}},
        {"off for a quarter: only the time back on counts", true, 15, 45, 0, {0.25f}},
        {"woken while off: nothing to catch up", true, 30, -1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rester& r = Make();
        r.mayRest = c.mayRest;
        Engine::RunFrames(2);
        // Discards the frames run so far, so the counts below cover the rest alone.
        r.frames = r.lates = r.steps = 0;
        r.SetResting(true);
        EXPECT_EQ(r.IsResting(), c.mayRest);
        for (int f = 0; f < 60; ++f) {
            // Switches come before the frame of the same number. With 15 and 45, frames 15 to 44
            // pass while off; only the 15 frames after switching back on count, and 15/60 is 0.25
            // s.
            if (f == c.offAt) r.SetEnabled(false);
            if (f == c.onAt) r.SetEnabled(true);
            Engine::RunFrame();
        }
        EXPECT_EQ(r.frames, c.frames);
        EXPECT_EQ(r.lates, c.frames);
        if (c.offAt < 0) {
            // Sixty frames are 1 s, which holds 50 steps of 0.02 s.
            EXPECT_EQ(r.steps, 50) << "its physics steps go on";
        }
        // In the last case the component is still disabled here, so its rest ends without a
        // report.
        r.SetResting(false);
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // expected size.
        ASSERT_EQ(r.restEnds.size(), c.restEnds.size());
        for (std::size_t i = 0; i < c.restEnds.size(); ++i) EXPECT_NEAR(r.restEnds[i], c.restEnds[i], 1e-4f);
        r.SetEnabled(true);
        Engine::RunFrame();
        EXPECT_EQ(r.frames, c.frames + 1) << "awake, it runs again";
        EXPECT_EQ(r.lates, c.frames + 1);
        // Removal happens at the end of a frame, so one more is run before the next case makes its
        // own rester.
        r.Object().Destroy();
        Engine::RunFrame();
    }
}

TEST_F(Rest, AWokenComponentRunsInItsCreationPlaceFromTheSameFrame) {
    std::vector<int> order;
    Rester& first = Make();
    Rester& second = Make();
    first.order = second.order = &order;
    first.tag = 1;
    second.tag = 2;
    Engine::RunFrame();
    first.SetResting(true);
    order.clear();
    Engine::RunFrame();
    EXPECT_EQ(order, (std::vector<int>{2}));
    order.clear();
    first.SetResting(false);
    Engine::RunFrame();
    // Waking does not move the component to the back: 1 runs ahead of 2 again, in the first frame
    // after the wake.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
