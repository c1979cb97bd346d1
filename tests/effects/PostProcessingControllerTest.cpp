/*
 * Drives the controller's requests on a volume whose profile has every effect, and reads the
 * values back as time passes. The requests run in real or game time, one way or there and back,
 * with callbacks, from presets and with flashing reduced. RunUntil steps the engine to a point on
 * the real clock, counted from 0 and not from the call, so a test that repeats its timing calls
 * Fresh before each run. Build leaves `volume` and `effects` pointing at the objects the test
 * works on.
 */
#include "effects/PostProcessingController.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/ResetRegistry.h"
#include "platform/render/EffectSettings.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::Time;
using Controller = PostProcessingController;

class PostProcessingControllerTest : public ::testing::Test {
protected:
    void SetUp() override { Build(); }
    void TearDown() override { engine::Engine::Reset(); }

    // A fresh boot's state with the volume and its controller, the clocks at 0.
    void Fresh() {
        engine::Engine::Reset();
        engine::ResetRegistry::ResetAll();
        // Comes after both resets, so that the two pointers refer to objects made since and not to
        // those of the run before.
        Build();
    }
    void Build() {
        auto& o = engine::SceneObject::Create("Post Processing");
        volume = &o.Attach<engine::PostProcessVolume>();
        volume->profile = engine::PostProfile::WithEveryEffect();
        effects = &o.Attach<Controller>();
    }

    // Runs frames of 1/60 s of real time until `seconds` of real time have passed since SetUp.
    static void RunUntil(double seconds) {
        while (Time::RealNow() + Time::kFrameSeconds / 2 < seconds) engine::Engine::RunFrame();
    }

    engine::PostProcessVolume* volume = nullptr;
    Controller* effects = nullptr;
};

// Each request sampled at the middle and end of its first leg and the end of its second; the
// game is paused throughout, so requests in game time do not move.
TEST_F(PostProcessingControllerTest, EachEffectFollowsItsRequestInItsOwnTime) {
    struct Case {
        const char* name;
        std::function<engine::Tween(Controller&)> request;
        float (Controller::*value)() const;
        // Expected on request and at 0.5, 1 and 2.05 s. A one-way request repeats `end` in `back`;
        // one in game time has 0 in all four.
        float start, middle, end, back;
    };
    // Halfway through a leg that starts at 0, the value is the end times the curve at 0.5. Linear
    // cases need no curve: half of 0.6 is 0.3.
    const float quadOut = engine::Eased(Ease::QuadraticOut, 0.5f), sine = engine::Eased(Ease::SineInOut, 0.5f);
    const float expIn = engine::Eased(Ease::ExponentialIn, 0.5f);
    const Case cases[] = {
        {"chromatic", [](Controller& c) { return c.Chromatic(1, 0.6f, Ease::Linear, true, {}, true); },
         &Controller::ChromaticIntensity, 0, 0.3f, 0.6f, 0},
        {"exposure", [](Controller& c) { return c.Exposure(1, 10, Ease::ExponentialIn, true, true, {}, {}); },
         &Controller::PostExposure, 0, 10 * expIn, 10, 0},
        {"lens", [](Controller& c) { return c.DistortLens(1, 0.5f, Ease::QuadraticOut, true, true, {}); },
         &Controller::LensDistortion, 0, 0.5f * quadOut, 0.5f, 0},
        {"saturation", [](Controller& c) { return c.Saturation(1, -30, Ease::Linear, true, false, {}); },
         &Controller::SaturationValue, 0, -15, -30, -30},
        {"grain", [](Controller& c) { return c.FilmGrain(1, 0.8f, Ease::SineInOut, true, true, {}); },
         &Controller::FilmGrainIntensity, 0, 0.8f * sine, 0.8f, 0},
        {"vignette", [](Controller& c) { return c.Vignette(1, 0.4f, Ease::Linear, true, false, {}); },
         &Controller::VignetteIntensity, 0, 0.2f, 0.4f, 0.4f},
        {"vignette in game time", [](Controller& c) { return c.Vignette(1, 0.4f, Ease::Linear, false, false, {}); },
         &Controller::VignetteIntensity, 0, 0, 0, 0},
        {"simple exposure", [](Controller& c) { return c.SimpleExposure(1); }, &Controller::PostExposure, 0, 0, 0, 0},
        {"simple chromatic", [](Controller& c) { return c.SimpleChromatic(1); }, &Controller::ChromaticIntensity, 0,
         0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Stops game time only. RunUntil goes by the real clock, so its loop still ends.
        Time::SetScale(0);
        const engine::Tween tween = c.request(*effects);
        EXPECT_TRUE(tween.IsAlive());
        EXPECT_NEAR((effects->*c.value)(), c.start, 1e-4);
        // A frame is 1/60 of the 1 s leg, about 1.7 % of a linear travel, so 3 % forgives a sample
        // one frame off. Travels under 1 count as 1: exposure to 10 may miss by 0.3, the vignette
        // by 0.03.
        const float step = std::max(std::fabs(c.end - c.start), 1.0f) * 0.03f;  // a frame's worth and more
        RunUntil(0.5);
        EXPECT_NEAR((effects->*c.value)(), c.middle, step);
        RunUntil(1);
        EXPECT_NEAR((effects->*c.value)(), c.end, step);
        // Slightly past the end of the second leg at 2 s, so the value has settled and the
        // tolerance can be tight.
        RunUntil(2.05);
        EXPECT_NEAR((effects->*c.value)(), c.back, 1e-4);
    }
}

TEST_F(PostProcessingControllerTest, GameTimeRequestsStretchUnderSlowMotionAndStopInAPause) {
    effects->SimpleExposure(1);  // to 10 and back in game time
    Time::SetScale(0.5f);
    RunUntil(1);  // half a second of game time
    EXPECT_NEAR(effects->PostExposure(), 10 * engine::Eased(Ease::QuadraticOut, 0.5f), 0.3f);
    Time::SetScale(0);
    const float held = effects->PostExposure();
    RunUntil(3);
    EXPECT_FLOAT_EQ(effects->PostExposure(), held);
    // Half a second of the two game-time seconds is used up, so 1.5 s remain. From 3 s at full
    // speed they end at 4.5 s, just before the sample at 4.55.
    Time::SetScale(1);
    RunUntil(4.55);
    EXPECT_FLOAT_EQ(effects->PostExposure(), 0);
}

TEST_F(PostProcessingControllerTest, ChromaticJumpsToZeroAndPingPongCallbacksComeAtEachLegEnd) {
    // A start other than 0, so that the jump to 0 on request can be seen.
    volume->profile.chromatic->intensity.value = 0.4f;
    std::vector<std::string> calls;
    auto note = [&calls](const char* what) {
        // Rounding to tenths absorbs a callback that comes a frame late: 1.017 s still gives 10.
        return [&calls, what] { calls.push_back(std::string(what) + "@" + std::to_string(std::lround(Time::RealNow() * 10))); };
    };
    effects->Chromatic(1, 0.6f, Ease::Linear, true, note("f chromatic"), true);
    EXPECT_FLOAT_EQ(effects->ChromaticIntensity(), 0);
    effects->Exposure(1, 10, Ease::ExponentialIn, true, true, note("f exposure"), note("h exposure"));
    effects->Saturation(0.5f, -30, Ease::Linear, true, false, note("f saturation"));
    // Three callbacks fall at 2 s, and their order is checked as well: chromatic was requested
    // before exposure, and exposure reports the end of its leg before its finish.
    RunUntil(2.1);
    // Times in tenths of a second.
    EXPECT_EQ(calls, (std::vector<std::string>{"f saturation@5", "h exposure@10", "f chromatic@20", "h exposure@20",
                                               "f exposure@20"}));
    EXPECT_FLOAT_EQ(effects->SaturationValue(), -30);
}

TEST_F(PostProcessingControllerTest, RequestsSwitchTheirEffectOnInTheVolume) {
    volume->profile.vignette->intensity.value = 0.7f;  // authored, but neither on nor overridden
    EXPECT_EQ(engine::PostProcessVolume::Current(), engine::PostSettings{});
    effects->Saturation(0.5f, -50, Ease::Linear, true, false, {});
    effects->Vignette(0.5f, 0.3f, Ease::Linear, true, false, {});
    RunUntil(0.6);
    const engine::PostSettings drawn = engine::PostProcessVolume::Current();
    // The profile holds saturation in hundredths of what is drawn: -50 becomes -0.5.
    EXPECT_FLOAT_EQ(drawn.saturation, -0.5f);
    EXPECT_FLOAT_EQ(drawn.vignette, 0.3f);
    EXPECT_FLOAT_EQ(drawn.postExposure, 0);  // on with saturation, but never overridden
}

TEST_F(PostProcessingControllerTest, AnEffectTheProfileLacksRunsNothing) {
    // Exposure and saturation both live in the colour entry, so removing it takes out the two
    // together. Their requests return a tween that is not alive and call nothing back, so a caller
    // must not wait for the callback.
    volume->profile.colour.reset();
    bool called = false;
    EXPECT_FALSE(effects->Exposure(0.1f, 5, Ease::Linear, true, true, [&] { called = true; }, [&] { called = true; })
                     .IsAlive());
    EXPECT_FALSE(effects->Saturation(0.1f, -50, Ease::Linear, true, false, [&] { called = true; }).IsAlive());
    EXPECT_TRUE(effects->DistortLens(0.1f, 0.5f, Ease::Linear, true, false, {}).IsAlive());
    // A sequence joining none still plays what it holds.
    engine::Tweens::Sequence().Then(effects->SimpleExposure(0.1f)).With(effects->FilmGrain(0.1f, 1, Ease::Linear, true, false, {}));
    RunUntil(0.5);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(effects->FilmGrainIntensity(), 1);

    // The scene still has a volume on another object, but a controller whose own object has none
    // gets no live tween.
    auto& bare = engine::SceneObject::Create("No volume").Attach<Controller>();
    EXPECT_FALSE(bare.Chromatic(1, 1, Ease::Linear, true, [&] { called = true; }, true).IsAlive());
}

TEST_F(PostProcessingControllerTest, PresetsRunTheirOperation) {
    using Effect = Controller::TargetEffect;
    // After the effect come the seconds of a leg and the target value. The last two flags are real
    // time and ping-pong: exposure, without ping-pong, stays at 2, while saturation returns to 0.
    effects->presets = {
        {Effect::Chromatic, 0.5f, 1, 1, true, false},  // ping-pongs all the same
        {Effect::Exposure, 0.5f, 2, 1, true, false},
        {Effect::Saturation, 0.5f, -40, 1, true, true},
        {Effect::None, 0.5f, 1, 1, true, false},
        {static_cast<Effect>(42), 0.5f, 1, 1, true, false},
        {Effect::Vignette, 0.5f, 0.5f, 1, false, false},  // in game time
    };
    // The list has entries 0 to 5, so -1 and 6 are the nearest indices outside it at either end.
    for (int i = -1; i <= 6; ++i) effects->UsePresetByIndex(i);
    // Set before any frame runs, so the vignette, in game time, never leaves 0 while the others
    // move.
    Time::SetScale(0);
    RunUntil(0.5);
    EXPECT_NEAR(effects->ChromaticIntensity(), 1, 0.04f);
    EXPECT_NEAR(effects->PostExposure(), 2, 0.08f);
    EXPECT_NEAR(effects->SaturationValue(), -40, 1.5f);
    EXPECT_FLOAT_EQ(effects->VignetteIntensity(), 0);
    RunUntil(1.05);
    EXPECT_FLOAT_EQ(effects->ChromaticIntensity(), 0);
    EXPECT_FLOAT_EQ(effects->PostExposure(), 2);
    EXPECT_FLOAT_EQ(effects->SaturationValue(), 0);
    // None, an unknown effect and indices outside the list touched nothing else.
    EXPECT_FLOAT_EQ(effects->LensDistortion(), 0);
    EXPECT_FLOAT_EQ(effects->FilmGrainIntensity(), 0);
}

// With flashing reduced, a blinking curve becomes one rise to the same end.
TEST_F(PostProcessingControllerTest, ReducedFlashingSoftensStrobingCurves) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "as authored");
        Fresh();
        engine::EffectSettings::Change({.reduceFlashing = reduced});
        effects->Exposure(1, 10, Ease::Flash, true, false, {}, {});
        int falls = 0;
        float last = 0;
        while (Time::RealNow() < 1.1) {
            engine::Engine::RunFrame();
            // Counts the frames on which exposure drops by more than 0.001; the margin keeps
            // rounding noise from passing for a fall.
            falls += effects->PostExposure() < last - 1e-3f;
            last = effects->PostExposure();
        }
        // Reduced or not, the request must arrive at its full value. The loop runs to 1.1 s, past
        // the end of the 1 s leg.
        EXPECT_FLOAT_EQ(last, 10);
        if (reduced) {
            EXPECT_EQ(falls, 0);
        } else {
            EXPECT_GT(falls, 0);
        }
    }
}

}  // namespace
