/*
 * Drives a spawned character through slow motion and checks what it does to the global time scale,
 * the camera, the sound, the screen effects and the gauge. StartSlow sets the scale to 0.2 and
 * draws on a three-second budget that drains in real time; StopSlow, or an empty budget, brings
 * the scale back to 1 and lets the budget refill. GameManager pause requests share that same scale
 * and win over it while one is out. The fixture lays the ground and the effects controller before
 * it spawns the character, and each test then advances time with Steps or Seconds.
 */
#include <gtest/gtest.h>

#include "camera/CameraSet.h"
#include "content/scenes/CameraRig.h"
#include "sound/BGMPlayer.h"
#include "sound/LocalReverbZone.h"
#include "sound/LoopSFXPlayer.h"
#include "PlayerFixture.h"
#include "core/GameManager.h"
#include "effects/PostProcessingController.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/input/InputFeed.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "player/SlowMotionGauge.h"

namespace {

using engine::Time;

class SlowMotionTest : public testsupport::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The block's top edge is at y = 0, the height at which the character spawns, and it
        // reaches 500 units to either side.
        Block("Ground", -500, -1, 500, 0);
        auto& post = engine::SceneObject::Create("Post Processing");
        post.Attach<engine::PostProcessVolume>().profile = engine::PostProfile::WithEveryEffect();
        effects = &post.Attach<PostProcessingController>();
        Spawn({0, 0, 0});
        Steps(2);
    }

    CameraSystem::CameraSet& MakeRig() {
        return content::BuildCameraRig();
    }

    PostProcessingController* effects = nullptr;
};

// The gate wants the whole budget: 2.99 of 3 seconds is refused and leaves the scale at 1, while
// 3.0 is accepted. The scale changes inside StartSlow, since no step runs before it is read.
TEST_F(SlowMotionTest, StartsOnlyOnAFullBudget) {
    character->SetLeftSlowMotionTime(2.99f);
    character->StartSlow();
    EXPECT_FALSE(character->NowSlowMotion());
    EXPECT_FLOAT_EQ(Time::Scale(), 1);
    character->SetLeftSlowMotionTime(3.0f);
    character->StartSlow();
    EXPECT_TRUE(character->NowSlowMotion());
    EXPECT_FLOAT_EQ(Time::Scale(), 0.2f);
}

// A start under a pause is dropped, not queued, so the first release returns to 1. When slow
// motion was already on, the pause lays 0 over it and the release returns to 0.2.
TEST_F(SlowMotionTest, IsIgnoredDuringAPauseAndAPauseResumesIntoIt) {
    GameManager::SetPause(true);
    character->StartSlow();
    EXPECT_FALSE(character->NowSlowMotion());
    GameManager::SetPause(false);
    EXPECT_FLOAT_EQ(Time::Scale(), 1);
    character->StartSlow();
    GameManager::SetPause(true);
    EXPECT_FLOAT_EQ(Time::Scale(), 0);
    GameManager::SetPause(false);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.2f);
}

TEST_F(SlowMotionTest, HeldItEndsByItselfAfterThreeRealSeconds) {
    auto& rig = MakeRig();
    character->StartSlow();
    // A non-zero offset is set so that the last check can show that the end of slow motion puts it
    // back to zero.
    rig.SetManualOffset({1, 2, 0});
    Seconds(2.9);
    EXPECT_TRUE(character->NowSlowMotion());
    EXPECT_NEAR(character->LeftSlowMotionTime(), 0.1f, 1e-3);
    // At sixty frames a second the remaining 0.1 s is six frames. The cap of 10 keeps the loop
    // finite if slow motion never ends.
    const int frames = StepUntil([&] { return !character->NowSlowMotion(); }, 10);
    EXPECT_LE(frames, 6) << "3 s of real time and at most a frame's rounding";
    EXPECT_FLOAT_EQ(character->LeftSlowMotionTime(), 0);
    EXPECT_FLOAT_EQ(Time::Scale(), 1);
    EXPECT_EQ(rig.ManualOffset(), (engine::Vector3{0, 0, 0}));
}

TEST_F(SlowMotionTest, ReleasedAfterOneSecondItRefillsInHalfASecondOfGameTime) {
    character->StartSlow();
    Seconds(1);
    character->StopSlow();
    EXPECT_NEAR(character->LeftSlowMotionTime(), 2, 0.03);
    // One second of use leaves 2 of 3, and the refill gives back 2 per second of game time: after
    // 0.46 s the budget is about 2.92, after the further 0.06 s it would be 3.04 and stops at 3.
    Seconds(0.46);
    EXPECT_LT(character->LeftSlowMotionTime(), 3);
    character->StartSlow();
    EXPECT_FALSE(character->NowSlowMotion()) << "a press while refilling is not remembered";
    Seconds(0.06);
    EXPECT_FLOAT_EQ(character->LeftSlowMotionTime(), 3);
}

TEST_F(SlowMotionTest, DimsTheMusicAndSwitchesTheLoopReverbAndScreenEffect) {
    // The music is reached through the BGMPlayer singleton, so its volume is set here to give the
    // dimming a known start: 1 goes down to 0.5 and later back to 1.
    auto* music = BGMPlayer::Instance()->AudioSource();
    music->SetVolume(1);  // as after the start-up fade-in
    character->StartSlow();
    EXPECT_TRUE(character->slowMotionSfxPlayer->NowPlaying());
    EXPECT_TRUE(character->slowMotionReverbZone->IsUsed());
    Seconds(0.5);  // of real time; a tenth of a second of game time
    EXPECT_NEAR(effects->ChromaticIntensity(), 1, 1e-4);
    EXPECT_NEAR(effects->SaturationValue(), -30, 1e-3);
    EXPECT_NEAR(music->Volume(), 0.5f, 0.03f);
    character->StopSlow();
    // The loop and the reverb zone are off as soon as StopSlow returns, with no step between,
    // whereas the screen effect and the music need time to come back.
    EXPECT_FALSE(character->slowMotionSfxPlayer->NowPlaying());
    EXPECT_FALSE(character->slowMotionReverbZone->IsUsed());
    Seconds(0.5);
    EXPECT_NEAR(effects->ChromaticIntensity(), 0, 1e-4) << "played backwards";
    EXPECT_NEAR(effects->PostExposure(), 0, 1e-4);
    Seconds(0.6);
    EXPECT_NEAR(music->Volume(), 1, 1e-4);
}

TEST_F(SlowMotionTest, GaugeShowsTheBudgetAndFadesOutOnceFull) {
    auto& gaugeObject = engine::SceneObject::Create("Gauge");
    // The object stays inactive while its parts are attached and the three images are assigned, so
    // whatever the gauge does on activation finds them set.
    gaugeObject.Deactivate();
    auto& canvas = gaugeObject.Attach<engine::ui::Canvas>();
    auto& group = gaugeObject.Attach<engine::ui::CanvasGroup>();
    auto& fill = engine::SceneObject::Create("Fill", &gaugeObject.GetTransform()).Attach<engine::ui::Image>();
    auto& body = engine::SceneObject::Create("Background", &gaugeObject.GetTransform()).Attach<engine::ui::Image>();
    auto& flash = engine::SceneObject::Create("Flash", &gaugeObject.GetTransform()).Attach<engine::ui::Image>();
    auto& gauge = gaugeObject.Attach<SlowMotionGauge>();
    gauge.fill = fill;
    gauge.background = body;
    gauge.flash = flash;
    gaugeObject.Activate();
    EXPECT_FLOAT_EQ(group.Alpha(), 0);

    character->StartSlow();
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    // Half of the three seconds is used, so the fill reads 1.5 / 3 = 0.5.
    Seconds(1.5);
    character->StopSlow();
    EXPECT_NEAR(fill.FillAmount(), 0.5f, 0.02f);
    EXPECT_NEAR(body.GetTransform().Position().y, character->Transform().Position().y + 1.5f, 1e-4);
    Seconds(0.8);  // full again after 0.75 s
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1);
    EXPECT_GT(flash.Tint().a, 0.5f) << "flashes";
    // The gauge has now been full for 0.8 - 0.75 + 0.45 = 0.5 s. An out-quadratic ease has covered
    // 1 - 0.5 * 0.5 = 0.75 of its way at half time, which leaves an alpha of 0.25.
    Seconds(0.45);
    EXPECT_NEAR(group.Alpha(), 0.25f, 0.08f) << "half way through the default out-quadratic fade";
    Seconds(0.6);
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    // The canvas itself is switched off after the fade, not just made transparent, so the next
    // StartSlow has to enable it again.
    EXPECT_FALSE(canvas.IsEnabled());
    character->StartSlow();
    EXPECT_TRUE(canvas.IsEnabled());

    // The second use replays the tweens made by the first.
    Seconds(0.5);
    character->StopSlow();
    Seconds(0.3);  // full again after 0.25 s
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1);
    EXPECT_GT(flash.Tint().a, 0.5f) << "flashes again";
    Seconds(1.1);
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
}

}  // namespace

namespace {

// The time scale is global and outlives the character, so destroying her in mid slow motion has to
// put it back. The step gives the destruction a frame to take effect.
TEST_F(SlowMotionTest, LeavingTheLevelInSlowMotionRestoresTheTimeScale) {
    character->StartSlow();
    character->Object().Destroy();
    Steps(1);
    EXPECT_FLOAT_EQ(Time::Scale(), 1);
}

TEST_F(SlowMotionTest, HoldingTheSlowKeyIsSlowMotion) {
    const int keyboard = engine::InputFeed::Connect(engine::DeviceKind::Keyboard);
    engine::InputFeed::Press(keyboard, "s");
    // A press or release in the feed reaches the character in the next step, so each is followed
    // by one step before the state is read.
    Steps(1);
    EXPECT_TRUE(character->NowSlowMotion());
    engine::InputFeed::Release(keyboard, "s");
    Steps(1);
    EXPECT_FALSE(character->NowSlowMotion());
    EXPECT_FLOAT_EQ(Time::Scale(), 1);
}

}  // namespace

namespace {

// Every pause request (a hit-stop, the tutorial, the pause screen) holds the game at 0 whatever
// slow motion does meanwhile; when the last one is withdrawn the game runs as slow motion
// wants then.
TEST_F(SlowMotionTest, APauseRequestOutHoldsTheGameStillBeforeDuringAndAtTheEndOfSlowMotion) {
    const auto expectScale = [](float scale, const char* when) { EXPECT_FLOAT_EQ(Time::Scale(), scale) << when; };
    // Resets between the blocks, which share one character. It insists that no pause request is
    // left over, ends slow motion, and fills the budget by hand because StartSlow refuses anything
    // less than full. A failed ASSERT here leaves only the lambda, not the test.
    const auto fresh = [&] {
        ASSERT_FALSE(GameManager::NowPaused());
        character->StopSlow();
        character->SetLeftSlowMotionTime(character->maxSlowMotionTime);
    };
    {
        SCOPED_TRACE("paused before");
        GameManager::SetPause(true);
        character->StartSlow();
        EXPECT_FALSE(character->NowSlowMotion());
        expectScale(0, "paused");
        GameManager::SetPause(false);
        expectScale(1, "released");
        fresh();
    }
    {
        SCOPED_TRACE("paused and released during");
        character->StartSlow();
        Seconds(1);
        GameManager::SetPause(true);
        // Draining goes on under the pause: 1 + 0.5 = 1.5 s of the 3 are used, so slow motion is
        // still on when the pause is released and the scale returns to 0.2.
        Seconds(0.5);
        expectScale(0, "paused");
        GameManager::SetPause(false);
        EXPECT_TRUE(character->NowSlowMotion());
        expectScale(0.2f, "released into slow motion");
        fresh();
    }
    {
        SCOPED_TRACE("the budget runs out under the pause");
        character->StartSlow();
        Seconds(1);
        GameManager::SetPause(true);
        // 1 + 2.5 = 3.5 s is more than the budget, so slow motion ends while the scale is held at
        // 0. Its end must not lift the pause, and the release must then give 1, not 0.2.
        Seconds(2.5);
        EXPECT_FALSE(character->NowSlowMotion()) << "it drains in real time";
        expectScale(0, "still paused");
        GameManager::SetPause(false);
        expectScale(1, "released after slow motion");
        fresh();
    }
    {
        SCOPED_TRACE("let go of Slow under the pause");
        character->StartSlow();
        GameManager::SetPause(true);
        character->StopSlow();
        expectScale(0, "still paused");
        GameManager::SetPause(false);
        expectScale(1, "released");
        fresh();
    }
    {
        SCOPED_TRACE("two requests, slow motion ends between their releases");
        character->StartSlow();
        GameManager::SetPause(true);
        GameManager::SetPause(true);
        // Requests are counted: two were made and one is withdrawn, so the game stays at 0. The
        // 3.1 s that follow outlast the budget before the second release.
        GameManager::SetPause(false);
        Seconds(3.1);
        EXPECT_FALSE(character->NowSlowMotion());
        expectScale(0, "one request still out");
        GameManager::SetPause(false);
        expectScale(1, "both released");
        fresh();
    }
}

}  // namespace
