/*
 * Exercises small story components by running the engine for a set time and looking at the scene
 * objects afterwards. Roses are checked against game time at two time scales, the forest weather
 * against a camera rig, and the outro and ending by which scenes they load. StoryComponents gives
 * the plain tests a timed run and a reset, while ForestWeather builds its own set of objects on
 * the camera fixture. Several tests cover absence: a destroyed rose, missing weather objects, no
 * heroine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "camera/CameraFollowParticle.h"
#include "camera/CameraRigFixture.h"
#include "core/GameManager.h"
#include "effects/BackgroundSky.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundSource.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "sound/BGMPlayer.h"
#include "story/EndingScene.h"
#include "story/OutroPlayScene.h"
#include "story/Outro_Forest.h"
#include "story/Rose.h"
#include "support/CaseNames.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

class StoryComponents : public ::testing::Test {
protected:
    // The tests leave objects, registered scenes and a changed time scale behind them, and this is
    // the only cleanup they have.
    void TearDown() override { engine::Engine::Reset(); }

    // Real seconds on the fixed frame clock.
    static void RunSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame. A quotient that lands a hair below a whole
        // number would otherwise lose a frame to truncation.
        engine::Engine::RunFrames(static_cast<int>(seconds / engine::Time::kFrameSeconds + 0.5));
    }
};

struct BloomCase {
    const char* name;
    float timeScale;
};
// Lets the test library print a case by its name instead of its raw bytes. It is found through the
// argument's type, so it has to stay in the same namespace as BloomCase.
void PrintTo(const BloomCase& c, std::ostream* out) { *out << c.name; }

// StoryComponents is a plain fixture, so the parameter support is mixed in beside it; TEST_P needs
// both.
class RoseBloom : public StoryComponents, public ::testing::WithParamInterface<BloomCase> {};

// Delay 1 and size 2: nothing for a second of game time, then linear growth to 2 over four.
TEST_P(RoseBloom, WaitsItsDelayThenGrowsLinearlyInGameTime) {
    const float scale = GetParam().timeScale;
    engine::Time::SetScale(scale);
    auto& object = SceneObject::Create("Rose");
    // Switched off beforehand, so that finding it enabled later can only be the rose's doing.
    object.Attach<engine::Animator>().SetEnabled(false);
    auto& rose = object.Attach<Rose>();
    rose.size = 2;
    rose.bloomDelay = 1;
    EXPECT_EQ(object.GetTransform().LocalScale(), Vector3(0, 0, 0)) << "invisible until it blooms";
    ASSERT_NE(rose.Animator(), nullptr);

    rose.Bloom();
    // At scale 0.5 this is 2, so the 0.95 game seconds below take 1.9 real ones. Both cases thus
    // pass through the same game times and share their expected sizes.
    const double real = 1.0 / scale;  // real seconds per second of game time
    RunSeconds(0.95 * real);
    EXPECT_EQ(object.GetTransform().LocalScale().x, 0.0f);
    EXPECT_FALSE(rose.Animator()->IsEnabled()) << "the animation waits for the delay too";
    // Game time is now 1.05, just past the delay of 1.
    RunSeconds(0.1 * real);
    EXPECT_TRUE(rose.Animator()->IsEnabled());
    RunSeconds(0.95 * real);  // one second into the growth: a quarter of the way
    // Game time is 2: one of the four growth seconds has passed, so 2 * 1/4 = 0.5. Growth runs at
    // 0.5 per second, so the tolerance of 0.02 allows about 0.04 seconds of frame rounding.
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 0.5f, 0.02f);
    RunSeconds(1.0 * real);
    EXPECT_NEAR(object.GetTransform().LocalScale().y, 1.0f, 0.02f);
    // Ends at 5.1, beyond delay plus growth (1 + 4), so the size must be exactly 2 and not
    // overshoot.
    RunSeconds(2.1 * real);
    EXPECT_EQ(object.GetTransform().LocalScale(), Vector3(2, 2, 2));
}

INSTANTIATE_TEST_SUITE_P(Clock, RoseBloom,
                         ::testing::Values(BloomCase{"NormalTime", 1.0f}, BloomCase{"SlowMotion", 0.5f}),
                         testsupport::PrintedName());

// The run of one second goes well past the delay of 0.5, so the pending bloom comes due after its
// object is destroyed. Getting to the end without a crash is the whole check.
TEST_F(StoryComponents, ARoseGoneBeforeItsDelayEndsIsLeftAlone) {
    auto& object = SceneObject::Create("Rose");
    auto& rose = object.Attach<Rose>();
    rose.bloomDelay = 0.5f;
    rose.Bloom();
    object.Destroy();
    RunSeconds(1);
    SUCCEED();
}

// The weather of a forest backdrop: rain that follows the camera, a grey sky, the fogs and a
// clear sky waiting; and the music player's ambience, playing.
class ForestWeather : public testsupport::CameraRigFixture {
protected:
    void SetUp() override {
        // The base goes first because it prepares the camera rig that the rain follows.
        CameraRigFixture::SetUp();
        rain = &SceneObject::Create("Rain");
        rain->Attach<CameraFollowParticle>().offset = {0, 12, 5};
        sky = &SceneObject::Create("Sky");
        sky->Attach<BackgroundSky>();
        fogs = &SceneObject::Create("Background Fogs");
        clear = &SceneObject::Create("Clear Sky");
        clear->Deactivate();
        auto& forestObject = SceneObject::Create("Forest");
        forest = &forestObject.Attach<Outro_Forest>();
        // The only object handed to the forest. Rain, sky and fogs are not assigned, so
        // ClearWeather has to find those in the scene.
        forest->clearSky = *clear;
    }

    SceneObject* rain = nullptr;
    SceneObject* sky = nullptr;
    SceneObject* fogs = nullptr;
    SceneObject* clear = nullptr;
    Outro_Forest* forest = nullptr;
};

TEST_F(ForestWeather, RainFollowsTheMainCameraAtItsOffset) {
    // With the brain off, the position set by hand stays put for the frame. The rain then lands at
    // the camera plus its offset: (30 + 0, -4 + 12, -40 + 5).
    brain->SetEnabled(false);
    mainCam->GetTransform().SetPosition({30, -4, -40});
    engine::Engine::RunFrame();
    EXPECT_EQ(rain->GetTransform().Position(), Vector3(30, 8, -35));
}

TEST_F(ForestWeather, ClearingPutsOutRainSkyAndFogShowsTheClearSkyAndSilencesTheAmbience) {
    BGMPlayer* music = BGMPlayer::Instance();
    auto& ambience = SceneObject::Create("Ambience").Attach<engine::SoundSource>();
    ambience.SetVolume(0.8f);
    music->SetAmbience(&ambience);

    forest->ClearWeather();
    EXPECT_FALSE(rain->IsActive());
    EXPECT_FALSE(sky->IsActive());
    EXPECT_FALSE(fogs->IsActive());
    EXPECT_TRUE(clear->IsActive());
    EXPECT_EQ(ambience.Volume(), 0.0f) << "at once, not faded";
}

// The rain and fogs pointers must not be used after these Destroy calls, so only the sky and the
// clear sky are checked. The clear sky still exists but is no longer linked, and so stays
// inactive.
TEST_F(ForestWeather, ClearingSkipsWhatIsMissing) {
    rain->Destroy();
    fogs->Destroy();
    forest->clearSky.Reset();
    engine::Engine::RunFrame();
    forest->ClearWeather();  // and no music player at all
    EXPECT_FALSE(sky->IsActive());
    EXPECT_FALSE(clear->IsActive());
    EXPECT_EQ(engine::SceneManager::FindFirst<BGMPlayer>(), nullptr) << "clearing makes no music player";
}

TEST_F(StoryComponents, TheOutroBringsInItsBackdropAndRestartsNothingWithoutTheHeroine) {
    int built = 0;
    engine::SceneManager::Register("Main Background", [&](engine::Scene&) { ++built; });
    auto& object = SceneObject::Create("Outro");
    auto& outro = object.Attach<OutroPlayScene>();
    outro.startPoint = SceneObject::Create("Start Point");
    // The backdrop is expected after a single frame, without any call on the outro.
    engine::Engine::RunFrame();
    EXPECT_EQ(built, 1);
    EXPECT_NE(engine::SceneManager::FindLoaded("Main Background"), nullptr) << "loaded on top";
    outro.Restart();  // no heroine: nothing to fly
    SUCCEED();
}

TEST_F(StoryComponents, TheEndingReturnsToTheTitle) {
    bool built = false;
    engine::SceneManager::Register("Title", [&](engine::Scene&) { built = true; });
    EndingScene::ToTitle();
    // Set as soon as the call returns, before any frame has run; the title itself is built later,
    // within the 1.5 seconds below.
    EXPECT_TRUE(GameManager::NowSceneChanging());
    RunSeconds(1.5);
    EXPECT_TRUE(built);
    // The title becomes the active scene, where the outro's backdrop is only checked as loaded.
    EXPECT_EQ(engine::SceneManager::ActiveName(), "Title");
}

}  // namespace
