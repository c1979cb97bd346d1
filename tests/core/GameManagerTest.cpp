/*
 * Drives the game manager through its static calls and watches the effects elsewhere: the save
 * record read at boot, the time scale, scene changes behind the fader, the pool registry, and the
 * interface sound source. The manager boots on first use, so whatever a test wants boot to find or
 * to log, such as a stored record, a mixer or a log capture, must be in place before the first
 * call. Scene changes take effect only when a frame runs, which is why tests check the state both
 * before and after one.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "pool/ObjectPool.h"
#include "pool/ReusableObject.h"
#include "screens/Fader.h"
#include "platform/ui/Canvas.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SoundMixer.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/input/InputFeed.h"
#include "platform/runtime/Engine.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/SceneManager.h"
#include "screens/BackKeyListener.h"

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Engine::Reset(); }

    // The fader shares its object with a canvas and a canvas group. The tests read the cover from
    // that group, where alpha 1 is fully covered and 0 is clear.
    UI::Fader& MakeFader() {
        auto& o = engine::SceneObject::Create("Fader");
        o.Attach<engine::ui::Canvas>();
        o.Attach<engine::ui::CanvasGroup>();
        return o.Attach<UI::Fader>();
    }
};

TEST_F(GameManagerTest, BootWithoutARecordMakesAFreshOneAndWritesNothing) {
    engine::LogCapture capture;
    GameManager::Instance();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "SaveData Key Doesn't Exist And Create"));
    EXPECT_EQ(GameManager::SaveData().boolVars.size(), 12u);
    EXPECT_FALSE(engine::SaveStore::Main().Has("SaveData"));
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
}

TEST_F(GameManagerTest, BootReadsAStoredRecordAndSurvivesADamagedOne) {
    SaveData stored = SaveData::Fresh();
    stored.clearedChapter = 2;
    stored.clearedStage = 3;
    stored.Save();
    // Chapter 2 and stage 3 give 2 * 1000 + 3.
    EXPECT_EQ(GameManager::SaveData().StageProcessCount(), 2003) << "reading the record boots the manager";
    // Drops the booted manager, so the next SaveData() call boots again and reads the damaged
    // record stored below.
    engine::ResetRegistry::ResetAll();  // a fresh start
    engine::SaveStore::Main().Set("SaveData", nlohmann::ordered_json::parse(R"({"clearedStage": "three"})"));
    engine::LogCapture capture;
    EXPECT_EQ(GameManager::SaveData().StageProcessCount(), 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "clearedStage"));
}

TEST_F(GameManagerTest, PauseRequestsAreCounted) {
    std::vector<bool> events;
    GameManager::OnPaused().Add([&](bool paused) { events.push_back(paused); });
    GameManager::SetPause(true);
    GameManager::SetPause(true);  // already paused: no event
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    GameManager::SetPause(false);
    // Two requests less one release leave one, so the game stays paused and time stays stopped.
    EXPECT_TRUE(GameManager::NowPaused());
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    GameManager::SetPause(false);
    EXPECT_FALSE(GameManager::NowPaused());
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    GameManager::SetPause(false);  // unmatched: stays at 0, still resumes and tells
    EXPECT_EQ(GameManager::PauseRequests(), 0);
    // Five calls give four events. The first request tells true and the second tells nothing; the
    // first release tells true, as one request is still held, and the last two tell false.
    EXPECT_EQ(events, (std::vector<bool>{true, true, false, false}));
}

TEST_F(GameManagerTest, SceneChangeCoversLoadsThenUncoversAndDropsASecondRequest) {
    int built = 0;
    engine::SceneManager::Register("Next", [&](engine::Scene&) { ++built; });
    // Adds 100 rather than 1, so the total shows which scenes were built: 1 means only "Next", 101
    // would mean both.
    engine::SceneManager::Register("Other", [&](engine::Scene&) { built += 100; });
    UI::Fader& fader = MakeFader();
    GameManager::LoadScene("Next", 0);
    EXPECT_TRUE(GameManager::NowSceneChanging());
    EXPECT_FLOAT_EQ(fader.CanvasGroup()->Alpha(), 1.0f) << "fade 0 covers at once";
    // Arrives while the change to "Next" is still waiting for its frame, and is dropped rather
    // than queued.
    GameManager::LoadScene("Other", 1);
    engine::Engine::RunFrame();
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(GameManager::NowSceneChanging());
    EXPECT_EQ(engine::SceneManager::ActiveName(), "Next");
    engine::Engine::RunFrames(61);
    EXPECT_FLOAT_EQ(fader.CanvasGroup()->Alpha(), 0.0f) << "uncovered over one second";
}

TEST_F(GameManagerTest, SceneChangeToAnUnknownSceneLeavesThePlayerWhereTheyWereUncovered) {
    // The object gives the scene a root, so the check further down can tell a scene left alone
    // from one that was emptied.
    engine::SceneManager::Register("Level", [](engine::Scene&) { engine::SceneObject::Create("Heroine"); });
    engine::SceneManager::Load("Level", engine::LoadMode::Single);
    engine::Engine::RunFrame();
    UI::Fader& fader = MakeFader();
    // In uncovers and Out covers, and a time of 0 makes either take effect at once.
    fader.In(0);
    engine::LogCapture capture;
    GameManager::LoadScene("Nowhere", 0);
    EXPECT_FALSE(GameManager::NowSceneChanging()) << "refused at once";
    EXPECT_FLOAT_EQ(fader.CanvasGroup()->Alpha(), 0.0f) << "never covered";
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "\"Nowhere\""));
    engine::Engine::RunFrames(2);
    EXPECT_EQ(engine::SceneManager::ActiveName(), "Level");
    EXPECT_NE(engine::SceneManager::FindLoaded("Level")->Roots().size(), 0u);
    fader.Out(0);
    GameManager::LoadScene("Nowhere", 1);
    engine::Engine::RunFrames(61);
    EXPECT_FLOAT_EQ(fader.CanvasGroup()->Alpha(), 0.0f) << "a cover already up is taken away";
    // A clear cover that still blocked pointers would be invisible and yet swallow every click.
    EXPECT_FALSE(fader.CanvasGroup()->BlocksPointers());
}

// Adds nothing of its own, but gives the template a component that can be found as a
// ReusableObject.
struct Pooled : ReusableObject {};

TEST_F(GameManagerTest, SceneChangeEmptiesThePoolRegistry) {
    engine::Assets::RegisterTemplate("Thing", "Thing", [](engine::Transform* parent) -> engine::SceneObject& {
        auto& root = engine::SceneObject::Create("Thing", parent);
        root.Attach<Pooled>();
        return root;
    });
    engine::SceneManager::Register("Level", [](engine::Scene&) {});
    auto* prototype = engine::Assets::Prototype("Thing")->Find<ReusableObject>();
    ObjectPoolSystem::ObjectPool<ReusableObject> before(*prototype, 1, true, nullptr, false);
    GameManager::LoadScene("Level", 0);
    engine::Engine::RunFrame();
    // Built from the same prototype as the first pool, so only the scene change in between can
    // keep it from meeting the old entry.
    ObjectPoolSystem::ObjectPool<ReusableObject> after(*prototype, 1, true, nullptr, false);
    EXPECT_EQ(after.PooledObjectList().size(), 1u) << "a new registry entry, not the old copies";
}

TEST_F(GameManagerTest, InterfaceSoundsGoToTheMasterGroupAndCancelDrivesTheBackKey) {
    auto mixer = engine::SoundMixer::CreateDefault();
    // Registered before the manager is first asked for, so the mixer is there when the sound
    // source is given its group.
    engine::Assets::RegisterShared("Assets/Audio/FX.mixer", mixer);
    GameManager* manager = GameManager::Instance();
    engine::SoundSource* source = manager->StaticSFXSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Object().Name(), "Static SFX Source");
    EXPECT_EQ(source->GetTransform().Parent(), &manager->GetTransform());
    engine::Engine::RunFrame();
    EXPECT_EQ(source->OutputGroup(), mixer->Master());

    int clicks = 0;
    auto& back = engine::SceneObject::Create("Back");
    back.Attach<engine::ui::Button>().Clicked().Add([&] { ++clicks; });
    back.Attach<BackKeyListener>();
    const int keyboard = engine::InputFeed::Connect(engine::DeviceKind::Keyboard);
    engine::InputFeed::Press(keyboard, "escape");
    engine::Engine::RunFrame();
    // No pointer is used, so the one click can only have come from the escape key by way of the
    // back key listener.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
