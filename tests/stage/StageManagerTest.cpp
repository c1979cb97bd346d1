/*
 * Plays whole levels and checks how the stage manager loads, clears, saves, restarts and picks
 * backdrops. A test writes its chapters, starts one, waits for the load, and then alternates
 * between stepping time and reading the manager, the heroine, the display and the save record.
 * Clearing first waits out the delay before play. Tests that need a new scene per case tear the
 * fixture down, reset the registry and set it up again inside their loop; files in the temporary
 * folder outlive that, so later cases still see them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "camera/CameraMagnet.h"
#include "widgets/SubCanvas.h"
#include "screens/InGameUI.h"
#include "platform/ui/Text.h"
#include "camera/CameraSet.h"
#include "core/SaveData.h"
#include "screens/Fader.h"
#include "platform/input/InputFeed.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/camera/ViewConfiner.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "stage/BackgroundScenes.h"
#include "stage/StageFixture.h"

namespace {

using testsupport::LevelText;
using testsupport::ProbeObject;

class StageManagerTest : public testsupport::StageTest {
protected:
    // Plays through to play time, clears the current level and waits out the clear beat.
    void ClearNow() {
        // Play starts two seconds after a load, so 2.1 is past it. The two frames on top of the
        // beat leave time for the next level to be put in place.
        Seconds(2.1);
        manager->Clear();
        Frames(stage::StageManager::kClearBeatFrames + 2);
    }
    // Ids tell a copy that was woken again from one that was newly made.
    static std::set<long long> IdsOf(const std::vector<ProbeObject*>& probes) {
        std::set<long long> ids;
        for (ProbeObject* p : probes) ids.insert(p->Object().InstanceId());
        return ids;
    }
    static ::SaveData& Record() { return GameManager::SaveData(); }
};

TEST_F(StageManagerTest, TheFirstLevelCompletesWhenTheLastLoadArrivesAndPlayStartsTwoSecondsLater) {
    // The three levels before it are blank and start at 0, so a start of 7 can only come from
    // index 3.
    WriteChapter(2, {LevelText(), LevelText(), LevelText(), LevelText().Start(7, true).With("Probe", {1, 2})});
    Start(2, 3);
    EXPECT_EQ(manager->Chapter(), 2);
    EXPECT_EQ(loadCompletes, 0) << "the list, the templates and the heroine arrive on later frames";
    UntilLoaded();
    EXPECT_EQ(manager->StageLevel(), 3);
    EXPECT_FLOAT_EQ(manager->StageDataCopy().playerData.position.x, 7) << "the entry at index 3";
    ASSERT_NE(PlayerCharacter::Instance(), nullptr);
    EXPECT_FLOAT_EQ(PlayerCharacter::Instance()->Transform().Position().x, 7);
    EXPECT_TRUE(PlayerCharacter::Instance()->IsFaceLeft());
    EXPECT_TRUE(manager->FaceLeftOnRestart());
    ASSERT_NE(manager->RestartPoint(), nullptr);
    EXPECT_FLOAT_EQ(manager->RestartPoint()->Position().x, 7);
    EXPECT_EQ(ActiveProbes().size(), 2u);
    EXPECT_FALSE(PlayerCharacter::NowInPlay());
    // 1.9 and then 2.1 seconds in total, one check on either side of the two-second wait.
    Seconds(1.9);
    EXPECT_FALSE(PlayerCharacter::NowInPlay());
    Seconds(0.2);
    EXPECT_TRUE(PlayerCharacter::NowInPlay());
}

TEST_F(StageManagerTest, TheNextLevelReusesPooledCopiesAndCompletesAtOnceSeveralTimes) {
    RegisterProbe("Other");
    // Two probes, then twelve: the second level must wake the first two and make ten more. The
    // third level uses a template that has not been loaded yet.
    WriteChapter(1, {LevelText().With("Probe", {1, 2}),
                     LevelText().Start(5).With("Probe", {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}),
                     LevelText().With("Other", {1})});
    Start(1, 0);
    UntilLoaded();
    const std::set<long long> first = IdsOf(ActiveProbes());
    const auto pool = engine::SceneManager::FindAll<ProbeObject>(true).size();

    ClearNow();
    EXPECT_EQ(manager->StageLevel(), 1);
    // The count runs from the first level on, so one completion is already in it and the second
    // level adds at least two. Handlers of this event must therefore bear being called more than
    // once per level.
    EXPECT_GE(loadCompletes, 2 + 1) << "every loader after the map reports completion again";
    const std::vector<ProbeObject*> second = ActiveProbes();
    ASSERT_EQ(second.size(), 12u);
    for (long long id : first) EXPECT_TRUE(IdsOf(second).contains(id)) << "the first level's copies are reused";
    EXPECT_EQ(engine::SceneManager::FindAll<ProbeObject>(true).size(), pool + 10) << "the pool grew by ten";
    EXPECT_FLOAT_EQ(PlayerCharacter::Instance()->Transform().Position().x, 5);
    EXPECT_FLOAT_EQ(manager->RestartPoint()->Position().x, 5) << "the level start moved with the level";
    EXPECT_FALSE(PlayerCharacter::NowInPlay()) << "a new wait before play";
    Seconds(2.1);
    EXPECT_TRUE(PlayerCharacter::NowInPlay());

    const int before = loadCompletes;
    ClearNow();  // a level of a new template: asynchronous again
    EXPECT_GT(loadCompletes, before);
    EXPECT_TRUE(ActiveProbes().size() == 1) << "the previous level's copies are asleep";
}

TEST_F(StageManagerTest, MagnetsAreReusedAndTheConfinerFollowsTheLevel) {
    // Five magnets with bounds, then three without, then bounds and no magnets: the same objects
    // must be switched on and off as the levels change.
    WriteChapter(1, {LevelText().Magnets(5).Bounded(), LevelText().Magnets(3), LevelText().Bounded()});
    Start(1, 0);
    UntilLoaded();
    auto* confiner = CameraSystem::CameraSet::Instance()->vCam->Confiner();
    ASSERT_NE(confiner, nullptr);
    EXPECT_TRUE(confiner->IsEnabled());
    const auto magnets = engine::SceneManager::FindAll<CameraSystem::CameraMagnet>(true);
    ASSERT_EQ(magnets.size(), 5u);

    ClearNow();
    int active = 0;
    for (auto* magnet : magnets) active += magnet->Object().IsActiveInTree() ? 1 : 0;
    EXPECT_EQ(active, 3);
    // Magnets are reused from the front of the list, and the two left over go inactive.
    EXPECT_FALSE(magnets[3]->Object().IsActiveInTree());
    EXPECT_FALSE(magnets[4]->Object().IsActiveInTree());
    EXPECT_FLOAT_EQ(magnets[2]->GetTransform().Position().x, 20);
    EXPECT_FALSE(confiner->IsEnabled()) << "no bounds, no confiner";
    EXPECT_EQ(engine::SceneManager::FindAll<CameraSystem::CameraMagnet>(true).size(), 5u) << "none made";

    ClearNow();
    EXPECT_TRUE(confiner->IsEnabled());
}

TEST_F(StageManagerTest, NegativeMapTemplatesHangUnderTheirOwnFolder) {
    RegisterProbe("Negative Map Block");
    WriteChapter(1, {LevelText().With("Negative Map Block", {1}).With("Probe", {2})});
    Start(1, 0);
    UntilLoaded();
    for (ProbeObject* probe : ActiveProbes()) {
        const bool negative = probe->Object().Name().find("Negative Map") != std::string::npos;
        // A probe hangs under a holder and the holder under the folder, hence two steps up.
        EXPECT_EQ(probe->GetTransform().Parent()->Parent(), negative ? manager->NegativeMapFolder() : manager->Folder())
            << probe->Object().Name();
    }
}

TEST_F(StageManagerTest, BrokenTemplatesAreLoggedAndTheLevelStillPlays) {
    WriteChapter(1, {LevelText().With("Nowhere", {1}).With("Probe", {2})});
    engine::LogCapture capture;
    Start(1, 0);
    UntilLoaded();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "\"Nowhere\""));
    // Level numbers in messages count from one: index 0 of chapter 1 is written 1-1.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "1-1 (Level0)")) << "names the level";
    EXPECT_EQ(ActiveProbes().size(), 1u);
}

TEST_F(StageManagerTest, AStartOutsideTheChapterPlaysItsFirstLevel) {
    struct Case {
        const char* name;
        int chapter;
        int level;
        int expectedChapter;
        bool starter;
    };
    // In the last case nobody sets a start; the manager has to choose by itself, and the chapter
    // and level given there are not used.
    for (const Case& c : {Case{"level past the list", 1, 9, 1, true}, Case{"negative level", 1, -2, 1, true},
                          Case{"chapter out of range", 7, 0, 1, true}, Case{"no starter", 0, 0, 1, false}}) {
        SCOPED_TRACE(c.name);
        WriteChapter(1, {LevelText().Start(3), LevelText().Start(4)});
        engine::LogCapture capture;
        if (c.starter) {
            Start(c.chapter, c.level);
        } else {
            Enter();
        }
        UntilLoaded();
        EXPECT_EQ(manager->Chapter(), c.expectedChapter);
        EXPECT_EQ(manager->StageLevel(), 0);
        EXPECT_FLOAT_EQ(manager->StageDataCopy().playerData.position.x, 3);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1) << "one line says why";
        // gtest calls SetUp and TearDown around the test, not around a case, so a case that needs
        // a new manager calls them itself. SetUp comes last because it registers the scenes and
        // templates again.
        TearDown();
        engine::ResetRegistry::ResetAll();
        SetUp();
        loadCompletes = 0;
    }
}

// Chapters ship one by one: one the game does not have yet is no fault, one it has but cannot
// read is; either way the player goes to stage select.
TEST_F(StageManagerTest, AChapterThatCannotBeLoadedGoesToStageSelect) {
    struct Case {
        const char* name;
        int startChapter;
        bool brokenChapterTwo;
        bool clearFirst;  // reach chapter 2 by clearing chapter 1 in the scene
        int errors;
    };
    // The damaged list has to be the last case: its file stays in the folder, and the case before
    // it needs chapter 2 to be absent.
    const Case cases[] = {
        {"started with a chapter not shipped", 3, false, false, 0},
        {"the next chapter not shipped", 1, false, true, 0},
        {"a chapter whose list is damaged", 2, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteChapter(1, {LevelText().Start(3)});
        if (c.brokenChapterTwo) folder.Write("StageDatas/Chapter2/Level Data Container.asset.json", "{\"dataList\": 3}");
        // With the cutscene marked as seen, clearing chapter 1 goes straight on to chapter 2,
        // where the load then fails.
        Record().boolVars["watchChapter1"] = true;
        bool title = false;
        engine::SceneManager::Register("Title", [&title](engine::Scene&) { title = true; });
        engine::LogCapture capture;
        Start(c.startChapter, 0);
        if (c.clearFirst) {
            UntilLoaded();
            ClearNow();
        }
        Seconds(2.5);
        EXPECT_TRUE(title);
        const std::string chapter = std::to_string(c.clearFirst ? 2 : c.startChapter);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Chapter " + chapter + " cannot be played"));
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), c.errors);
        TearDown();
        engine::ResetRegistry::ResetAll();
        SetUp();
        loadCompletes = 0;
    }
}

TEST_F(StageManagerTest, LoadsArrivingAfterTheManagerIsGoneAreDropped) {
    WriteChapter(1, {LevelText().With("Probe", {1, 2})});
    Start(1, 0);
    // Gone at the end of the frame the list arrives in, before the templates and the heroine.
    engine::Engine::AddSystem(engine::FramePhase::LateFrame, [target = engine::Ref<stage::StageManager>(manager)] {
        // This runs in frames after the manager is gone as well. The reference is tested first,
        // and the pending check keeps Destroy from being called a second time.
        if (target && target->DataContainer() && !target->Object().IsDestroyPending()) target->Object().Destroy();
    });
    Frames(30);
    EXPECT_EQ(stage::StageManager::Instance(), nullptr);
    EXPECT_EQ(loadCompletes, 0);
    EXPECT_TRUE(ActiveProbes().empty()) << "no loader is left to place them";
}

TEST_F(StageManagerTest, ClearingMovesOnByTheChapterAndTheRecord) {
    struct Case {
        const char* name;
        int chapter;
        int level;
        int levels;
        std::vector<std::string> flags;  // set before the clear
        int recordedBefore;               // StageProcessCount before
        const char* sceneAfter;           // a scene change, or "" to stay
        int chapterAfter;
        int levelAfter;
        bool saves;
        // Clearing the last level of a chapter unlocks the one after it, 1 giving 2, but 4 stays
        // 4. This is not read where saves is false.
        int unlockedAfter;
    };
    // The flags decide where the last level of a chapter leads: to its cutscene when that is
    // unseen, else to the next chapter, or to the title after chapter 4. The second case clears
    // chapter 1, stage 0, which counts as 1000 and is below the recorded 2005, so the record stays
    // and nothing is saved.
    const Case cases[] = {
        {"next level", 1, 0, 3, {}, 0, "", 1, 1, true, 1},
        {"behind the record", 1, 0, 3, {}, 2005, "", 1, 1, false, 0},
        {"last of chapter 1, first time", 1, 2, 3, {}, 0, "Chapter1 Cutscene", 1, 2, true, 2},
        {"last of chapter 2, cutscene seen", 2, 1, 2, {"watchChapter2"}, 0, "", 3, 0, true, 3},
        {"last of chapter 4, no outro", 4, 0, 1, {}, 0, "Chapter4 Cutscene", 4, 0, true, 4},
        {"last of chapter 4, outro seen", 4, 0, 1, {"watchOutro"}, 0, "Title", 4, 0, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LevelText> levels(static_cast<std::size_t>(c.levels));
        WriteChapter(c.chapter, levels);
        // The chapter after has to exist for the game to go on to it. For chapter 4 this writes a
        // fifth, which must not be played.
        WriteChapter(c.chapter + 1, {LevelText().Start(11)});
        std::string loaded;
        // Whichever of these is entered writes its name, so a wrong target shows up; loaded stays
        // empty when the scene plays on.
        for (const char* scene : {"Chapter1 Cutscene", "Chapter4 Cutscene", "Title"}) {
            engine::SceneManager::Register(scene, [&loaded, scene](engine::Scene&) { loaded = scene; });
        }
        for (const std::string& flag : c.flags) Record().boolVars[flag] = true;
        // 2005 splits into 2005 / 1000 = 2 and 2005 % 1000 = 5; StageProcessCount must put them
        // together again.
        Record().clearedChapter = c.recordedBefore / 1000;
        Record().clearedStage = c.recordedBefore % 1000;
        const int unlockedBefore = Record().unlockedChapter;
        Start(c.chapter, c.level);
        UntilLoaded();
        int clears = 0;
        manager->OnCleared.Add([&] { ++clears; });
        ClearNow();
        Seconds(2);
        EXPECT_EQ(clears, 1);
        EXPECT_EQ(loaded, c.sceneAfter);
        if (std::string(c.sceneAfter).empty()) {
            ASSERT_EQ(stage::StageManager::Instance(), manager) << "the same scene plays on";
            EXPECT_EQ(manager->Chapter(), c.chapterAfter);
            EXPECT_EQ(manager->StageLevel(), c.levelAfter);
        }
        // The second case expects an empty store after the first has saved, so the reset between
        // cases has to clear the store as well.
        const bool stored = engine::SaveStore::Main().Has("SaveData");
        EXPECT_EQ(stored, c.saves);
        if (c.saves) {
            EXPECT_EQ(Record().clearedChapter, c.chapter);
            EXPECT_EQ(Record().clearedStage, c.level);
            EXPECT_EQ(Record().unlockedChapter, c.unlockedAfter);
        } else {
            EXPECT_EQ(Record().StageProcessCount(), c.recordedBefore);
            EXPECT_EQ(Record().unlockedChapter, unlockedBefore);
        }
        TearDown();
        engine::ResetRegistry::ResetAll();
        SetUp();
        loadCompletes = 0;
    }
}

TEST_F(StageManagerTest, AnEditingSceneNeverSaves) {
    WriteChapter(1, {LevelText(), LevelText()});
    // This scene holds nothing but a manager. Enter always loads InGame, so the steps it takes are
    // repeated here for the other scene.
    engine::SceneManager::Register("Level Editor", [](engine::Scene&) {
        engine::SceneObject::Create("Stage Manager").Attach<stage::StageManager>();
    });
    stage::StageManager::OnInit().Add([](stage::StageManager& m) { m.SetStartChapter(1); });
    engine::SceneManager::Load("Level Editor", engine::LoadMode::Single, [](bool) {});
    Frames(1);
    manager = stage::StageManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsEditorScene());
    manager->OnStageLoadComplete.Add([this] { ++loadCompletes; });
    UntilLoaded();
    ClearNow();
    EXPECT_FALSE(engine::SaveStore::Main().Has("SaveData"));
    EXPECT_EQ(manager->StageLevel(), 1) << "but it still moves on";
}

TEST_F(StageManagerTest, RestartsFlyHerBackAndRestartEachRegisteredObjectOnce) {
    WriteChapter(1, {LevelText().Start(2).With("Probe", {5})});
    Start(1, 0);
    UntilLoaded();
    Seconds(2.5);
    int renewals = 0;
    manager->OnSavePointRenewed.Add([&] { ++renewals; });
    ProbeObject* probe = ActiveProbes().front();
    // A second sign-up of the same probe must not bring a second restart.
    manager->AddRestartableObject(*probe);  // already registered by its reuse
    manager->Restart();
    EXPECT_TRUE(PlayerCharacter::Instance()->NowInFly());
    EXPECT_EQ(probe->restarts, 1);
    EXPECT_EQ(renewals, 0) << "a restart is no new save point";
    ASSERT_NE(manager->DeadPoint(), nullptr);
    manager->Restart();
    EXPECT_EQ(probe->restarts, 1) << "ignored during the flight";
    // Stops at landing, or after 600 frames if she never lands; the next check then fails.
    for (int i = 0; i < 600 && PlayerCharacter::Instance()->NowInFly(); ++i) Frames(1);
    EXPECT_FALSE(PlayerCharacter::Instance()->NowInFly());
    EXPECT_NEAR(PlayerCharacter::Instance()->Transform().Position().x, 2, 0.2) << "back at the level start";

    auto& checkpoint = engine::SceneObject::Create("Revive Point", manager->Folder());
    checkpoint.GetTransform().SetPosition({9, 0, 0});
    manager->SetRestartPoint(&checkpoint.GetTransform());
    manager->SetFaceLeftOnRestart(true);
    // Setting the point counts as a renewal, setting the facing does not: two calls, one renewal.
    EXPECT_EQ(renewals, 1);
    manager->Restart();
    EXPECT_EQ(PlayerCharacter::Instance()->FlyTargetPosition().x, 9);
    Seconds(6.5);
    EXPECT_TRUE(PlayerCharacter::Instance()->IsFaceLeft());
}

TEST_F(StageManagerTest, TheTitlePopsUpOncePerStayForTheStartChapter) {
    WriteChapter(2, {LevelText(), LevelText()});
    WriteChapter(3, {LevelText()});
    // Marks the cutscene of chapter 2 as seen, so its last clear leads to chapter 3 without
    // leaving the scene; the same display must live on.
    Record().boolVars["watchChapter2"] = true;
    Start(2, 0);
    UntilLoaded();
    Frames(2);
    UI::InGameUI* ui = UI::InGameUI::Instance();
    ASSERT_NE(ui, nullptr) << "the in-game display comes with the first level";
    EXPECT_EQ(ui->chapterNumberText->Content(), "Chapter 2");
    // Counting starts after the first level's load, so a popup for the start chapter is not
    // included and 0 means that chapter 3 brought none.
    int popups = 0;
    ui->titlePopupCanvas->onWakeCanvasUp.Add([&] { ++popups; });
    ClearNow();
    ClearNow();
    ASSERT_EQ(manager->Chapter(), 3) << "the next chapter in the same scene";
    Seconds(4);
    EXPECT_EQ(UI::InGameUI::Instance(), ui);
    EXPECT_EQ(popups, 0);
    EXPECT_EQ(ui->levelText->Content(), "Chapter 3 - 1");
}

// The Restart key, or a restart from anywhere, is refused where a flight would start unseen
// behind the pause panel or the cover, or would take her away from the exit she reached.
TEST_F(StageManagerTest, RestartIsIgnoredWhilePausedUnderTheCoverAndOnceCleared) {
    auto& cover = engine::SceneObject::Create("Fader");
    cover.Attach<engine::ui::Canvas>();
    cover.Attach<engine::ui::CanvasGroup>().SetAlpha(0);
    UI::Fader& fader = cover.Attach<UI::Fader>();
    const int keyboard = engine::InputFeed::Connect(engine::DeviceKind::Keyboard);
    WriteChapter(1, {LevelText(), LevelText()});
    Start(1, 0);
    UntilLoaded();
    Seconds(2.5);
    PlayerCharacter* character = PlayerCharacter::Instance();
    ASSERT_NE(character, nullptr);
    // Tries the key first and then the direct call. When restarts are allowed the key starts the
    // flight and the direct call is ignored during it; when they are refused both must fail.
    const auto restartBothWays = [&] {
        engine::InputFeed::Press(keyboard, "r");
        Frames(1);
        engine::InputFeed::Release(keyboard, "r");
        Frames(1);
        manager->Restart();  // as a death zone does
    };
    // Shows that restarts work again once a hold has ended, so the refusal came from the hold. An
    // ASSERT inside a lambda leaves only the lambda, not the test.
    const auto flyAndLand = [&] {
        restartBothWays();
        ASSERT_TRUE(character->NowInFly());
        Seconds(6.5);
        ASSERT_FALSE(character->NowInFly());
    };
    flyAndLand();

    // The fades given 1 are still running during the two frames that restartBothWays takes; those
    // given 0 are over at once.
    const struct {
        const char* name;
        std::function<void()> begin, end;
    } holds[] = {
        {"paused", [] { GameManager::SetPause(true); }, [] { GameManager::SetPause(false); }},
        {"paused twice, one released",
         [] {
             // Pauses are counted: two on and one off still leaves one, and the game stays paused.
             GameManager::SetPause(true);
             GameManager::SetPause(true);
             GameManager::SetPause(false);
         },
         [] { GameManager::SetPause(false); }},
        {"covered", [&] { fader.Out(0); }, [&] { fader.In(0); }},
        {"covering", [&] { fader.Out(1); }, [&] { fader.In(0); }},
        {"uncovering", [&] { fader.In(1); }, [&] { fader.In(0); }},
    };
    for (const auto& hold : holds) {
        SCOPED_TRACE(hold.name);
        hold.begin();
        restartBothWays();
        EXPECT_FALSE(character->NowInFly());
        hold.end();
        flyAndLand();
    }

    // No call ends this hold; restarts come back with the next level, which the last lines check.
    manager->Clear();
    restartBothWays();
    EXPECT_FALSE(character->NowInFly()) << "once cleared";
    Seconds(5);  // the beat, the cover, the next level's load and fade-in
    ASSERT_EQ(manager->StageLevel(), 1);
    flyAndLand();
}

}  // namespace

namespace {

// A level's backdrop is one of the background scenes; a level naming another scene keeps the
// backdrop it has instead of loading a second level or a menu over the play.
TEST_F(StageManagerTest, OnlyABackgroundSceneIsLoadedAsTheBackdrop) {
    // Counts entries into the menu scene, which must stay at 0 although a level names it.
    int pauseLoads = 0;
    // Being a scene is not enough for a backdrop: this one is also put on the list of background
    // scenes, while PauseUI below is a scene only.
    engine::SceneManager::Register("Backdrop", [](engine::Scene&) {});
    stage::BackgroundScenes::Register("Backdrop");
    engine::SceneManager::Register("PauseUI", [&pauseLoads](engine::Scene&) { ++pauseLoads; });
    std::vector<LevelText> levels(3);
    levels[0].background = "Backdrop";
    levels[1].background = "PauseUI";
    levels[2].background = "InGame";
    WriteChapter(1, levels);
    Start(1, 0);
    UntilLoaded();
    Frames(1);
    EXPECT_NE(engine::SceneManager::FindLoaded("Backdrop"), nullptr);

    const engine::LogCapture log;
    ClearNow();
    EXPECT_EQ(manager->StageLevel(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level 1-2 (Level1): \"PauseUI\" is not a background scene"))
        << (log.Entries().empty() ? "" : log.Entries().back().text);
    ClearNow();
    EXPECT_EQ(manager->StageLevel(), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"InGame\" is not a background scene"));
    Frames(2);
    EXPECT_EQ(pauseLoads, 0);
    EXPECT_NE(engine::SceneManager::FindLoaded("Backdrop"), nullptr) << "the backdrop stays";
    EXPECT_EQ(stage::StageManager::Instance(), manager) << "the level is still the one playing";
    int inGames = 0;
    // A second copy of the playing scene would make this 2.
    for (engine::Scene* scene : engine::SceneManager::Loaded()) inGames += scene->Name() == "InGame" ? 1 : 0;
    EXPECT_EQ(inGames, 1);
}

}  // namespace
