// Cutscenes inside a level: instantiated by the level's cutscene loader in the "InGame" scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/templates/CutsceneTemplates.h"
#include "cutscene/Cutscene.h"
#include "cutscene/CutsceneManager.h"
#include "platform/assets/Assets.h"
#include "platform/scene/SceneManager.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "screens/Fader.h"
#include "player/PlayerCharacter.h"
#include "stage/StageFixture.h"

namespace {

using testsupport::LevelText;

// Runs cutscenes inside real levels written by the stage fixture. It adds the game's cutscene
// templates and a small one of its own, so that hiding the heroine can be tested without depending
// on the content of a shipped cutscene.
class LevelCutsceneTest : public testsupport::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        content::RegisterCutsceneTemplates();
        // Three seconds that hide the heroine.
        engine::Assets::RegisterTemplate("Hiding", "Hiding", [](engine::Transform* parent) -> engine::SceneObject& {
            // Made under the transform the caller passes in, so the cutscene belongs to the level
            // that spawns it.
            auto& root = engine::SceneObject::Create("Hiding", parent);
            auto& director = root.Attach<engine::TimelinePlayer>();
            auto timeline = std::make_shared<engine::Timeline>();
            timeline->SetDuration(3);
            director.SetTimeline(timeline);
            auto& cutscene = root.Attach<Cutscene>();
            cutscene.playOnStart = true;
            cutscene.hideOriginPlayer = true;
            return root;
        });
    }

    // Gives the load up to 60 frames. A failed assertion in here returns only from this helper, so
    // the calling test still runs on.
    static void UntilPlaying() {
        for (int i = 0; i < 60 && !CutsceneManager::NowCutscenePlaying(); ++i) Frames(1);
        ASSERT_TRUE(CutsceneManager::NowCutscenePlaying());
    }

    static engine::SceneObject* Heroine() {
        // Passing true includes inactive objects; without it a hidden heroine could not be told
        // from one who does not exist.
        auto found = engine::SceneManager::FindAll<PlayerCharacter>(true);
        return found.empty() ? nullptr : &found.front()->Object();
    }
};

TEST_F(LevelCutsceneTest, AHeroineMadeAfterTheCutsceneIsHiddenAsSheIsCreatedAndShownAtItsEnd) {
    WriteChapter(1, {LevelText().WithCutscene("Hiding")});
    Start(1, 0);
    UntilLoaded();
    ASSERT_NE(Heroine(), nullptr);
    ASSERT_TRUE(CutsceneManager::NowCutscenePlaying());
    EXPECT_FALSE(Heroine()->IsActive());
    // At 0.02 s a frame, 300 frames are 6 s, twice the cutscene's length, so a cutscene that never
    // ends fails the test instead of hanging it.
    for (int i = 0; i < 300 && CutsceneManager::NowCutscenePlaying(); ++i) Frames(1);
    EXPECT_FALSE(CutsceneManager::NowCutscenePlaying());
    EXPECT_TRUE(Heroine()->IsActive());
    EXPECT_EQ(PlayerCharacter::Instance(), Heroine()->Find<PlayerCharacter>()) << "registered again when shown";
}

TEST_F(LevelCutsceneTest, LeavingTheSceneMidCutsceneStopsItAndClearsTheFlag) {
    WriteChapter(1, {LevelText().WithCutscene("Hiding")});
    engine::SceneManager::Register("Elsewhere", [](engine::Scene&) {});
    Start(1, 0);
    UntilLoaded();
    ASSERT_TRUE(CutsceneManager::NowCutscenePlaying());
    // She must be hidden before the scene is left, or the check that she is not brought back would
    // prove nothing.
    ASSERT_FALSE(Heroine()->IsActive());
    engine::SceneManager::Load("Elsewhere", engine::LoadMode::Single);
    Frames(2);
    EXPECT_FALSE(CutsceneManager::NowCutscenePlaying());
    EXPECT_EQ(Heroine(), nullptr) << "gone with her scene, not brought back by the cutscene's stop";
    // Inactive cutscenes are searched too, so one merely switched off would still be found.
    EXPECT_TRUE(engine::SceneManager::FindAll<Cutscene>(true).empty());
}

// Her creation and the cutscene's start meet in every order the loads can bring.
TEST_F(LevelCutsceneTest, SheIsHiddenWhetherSheRegistersBeforeItsCreationBetweenOrAfterItsStart) {
    // Order 0 spawns her before the cutscene exists, 1 between its creation and its first frame,
    // and 2 after that frame has started it.
    for (int order = 0; order < 3; ++order) {
        SCOPED_TRACE(order);
        if (order == 0) engine::Assets::Spawn("Player");
        engine::SceneObject* cutscene = engine::Assets::Spawn("Hiding");
        ASSERT_NE(cutscene, nullptr);
        if (order == 1) engine::Assets::Spawn("Player");
        Frames(1);
        if (order == 2) engine::Assets::Spawn("Player");
        ASSERT_NE(Heroine(), nullptr);
        EXPECT_FALSE(Heroine()->IsActive());
        // Stopping by hand must show her within the call, as no frame runs before the next check.
        cutscene->Find<Cutscene>()->Director()->Stop();
        EXPECT_TRUE(Heroine()->IsActive());
        // Both objects go before the next round, so that Heroine() cannot return the one from an
        // earlier order.
        Heroine()->Destroy();
        cutscene->Destroy();
        Frames(1);
    }
}

TEST_F(LevelCutsceneTest, AnOpeningPlaysTheFirstTimeItsLevelStartsAndRecordsIt) {
    // The opening plays only while this flag is false, so it is set here whatever the record held
    // before.
    GameManager::SaveData().boolVars["watchIntroGameView"] = false;
    // Both levels carry the same opening, so the second shows whether the recorded flag keeps it
    // still.
    WriteChapter(1, {LevelText().WithCutscene("Cutscenes/Chapter1 Opening"),
                     LevelText().WithCutscene("Cutscenes/Chapter1 Opening")});
    Start(1, 0);
    UntilPlaying();
    EXPECT_TRUE(GameManager::SaveData().boolVars["watchIntroGameView"]);
    // About the middle of the opening, when the caption should have faded in fully; the alpha of 1
    // below checks that.
    Seconds(2.5);
    auto texts = engine::SceneManager::FindAll<engine::ui::Text>();
    const auto caption = std::find_if(texts.begin(), texts.end(), [](engine::ui::Text* t) {
        return t->Content().find("broken columns") != std::string::npos;
    });
    ASSERT_NE(caption, texts.end()) << "the caption shows in the middle";
    EXPECT_FLOAT_EQ((*caption)->Tint().a, 1);
    // Some 5.5 s after the start the opening is over, which the check below confirms.
    Seconds(3);
    EXPECT_FALSE(CutsceneManager::NowCutscenePlaying());
    Seconds(2);
    manager->Clear();
    Seconds(3);
    // Levels are counted from 0 here, so 1 is the second level and the stage really has moved on.
    ASSERT_EQ(manager->StageLevel(), 1);
    EXPECT_FALSE(CutsceneManager::NowCutscenePlaying()) << "watched: the next copy stays still";
}

TEST_F(LevelCutsceneTest, LoadStageStartsThatLevelInANewInGameSceneAfterTheFade) {
    // Two levels, so that the text 3-2 names the last one; with a single level an index off by one
    // could go unnoticed.
    WriteChapter(3, {LevelText().Start(4), LevelText().Start(8)});
    auto& cover = engine::SceneObject::Create("Fader");
    cover.Attach<engine::ui::Canvas>();
    cover.Attach<engine::ui::CanvasGroup>().SetAlpha(0);
    cover.Attach<UI::Fader>();
    engine::SceneManager::Register("Chapter2 Cutscene", [](engine::Scene&) {
        engine::SceneObject::Create("Cutscene Manager").Attach<CutsceneManager>();
    });
    engine::SceneManager::Load("Chapter2 Cutscene", engine::LoadMode::Single);
    Frames(1);
    ASSERT_NE(CutsceneManager::Instance(), nullptr);
    // The chapter is taken as written and the level is lowered by one: 3-2 becomes chapter 3,
    // index 1.
    CutsceneManager::Instance()->LoadStage("3-2");
    // Two frames are only 0.04 s, far too short for the fade, so the old scene must still be
    // active.
    Frames(2);
    EXPECT_EQ(engine::SceneManager::ActiveName(), "Chapter2 Cutscene") << "the fade comes first";
    Seconds(2.1);  // fixture frames are 0.02 s long
    ASSERT_EQ(engine::SceneManager::ActiveName(), "InGame");
    ASSERT_NE(stage::StageManager::Instance(), nullptr);
    EXPECT_EQ(stage::StageManager::Instance()->Chapter(), 3);
    EXPECT_EQ(stage::StageManager::Instance()->StageLevel(), 1) << "levels count from 1 in the text";
}

}  // namespace
