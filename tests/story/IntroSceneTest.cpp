/*
 * Checks which cutscene an IntroScene lets play on a visit, and what it writes to the save record
 * while deciding. Each test sets flags in the live record, makes the cutscenes, then activates an
 * IntroScene and runs frames. Results are mostly read from the save store instead of from memory,
 * which proves that a save took place. The choice depends on whether an intro cutscene is assigned
 * and on the watchIntroGameView and watchOutro flags. The last tests cover the optional backdrop
 * scene and the static cues.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cutscene/CutsceneFixture.h"
#include "platform/audio/SoundSource.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/Fader.h"
#include "sound/BGMPlayer.h"
#include "story/IntroScene.h"

namespace {

// The intro's scene as it is authored: its cutscenes are made first, then the intro scene that
// decides which of them may play.
class IntroSceneTest : public testsupport::CutsceneTest {
protected:
    // Reads the record back from the store. A missing or unreadable record comes back as a default
    // SaveData with the error text dropped, so a test that must tell "not saved" from "saved as
    // false" has to check that boolVars is not empty.
    static SaveData Stored() {
        std::string error;
        const auto stored = engine::SaveStore::Main().Get(SaveData::kStoreKey);
        return stored ? SaveData::FromJson(*stored, error).value_or(SaveData{}) : SaveData{};
    }

    // Changes the live record only; Stored() does not show the flag until something saves.
    static void SetFlag(const char* flag, bool value) { GameManager::SaveData().boolVars[flag] = value; }

    // The intro plays by itself and records its game view; the outro waits to be played.
    Cutscene& MakeIntro() {
        // playOnStart means this cutscene would start without any help from the intro scene, so
        // the intro scene has to act first if it is to be held back.
        return MakeCutscene([](Cutscene& c) {
            c.playOnStart = true;
            c.saveDataAfterWatch = true;
            c.saveTargetVar = {"watchIntroGameView", true};
        });
    }
    Cutscene& MakeOutro() { return MakeCutscene({}); }

    IntroScene& MakeIntroScene(Cutscene* intro, Cutscene* outro, bool useBackground = false) {
        auto& object = engine::SceneObject::Create("Intro Scene");
        // Inactive while its fields are filled in, so that the scene does not start its work with
        // null cutscenes. Activate() below sets it going, and the save is already done when that
        // call returns.
        object.Deactivate();
        auto& scene = object.Attach<IntroScene>();
        scene.introCutscene = intro;
        scene.outroCutscene = outro;
        scene.useBackground = useBackground;
        object.Activate();
        return scene;
    }
};

TEST_F(IntroSceneTest, AFirstVisitRecordsTheIntroAndOpensChapterOneBeforeTheIntroStarts) {
    Cutscene& intro = MakeIntro();
    Cutscene& outro = MakeOutro();
    SaveData storedAtStart;
    // Copies the stored record at the moment playback begins. Reading it after the frames could
    // not show whether the save came before or after the start.
    intro.Director()->OnPlayed.Add([&] { storedAtStart = Stored(); });
    MakeIntroScene(&intro, &outro);
    Frames(2);

    ASSERT_TRUE(intro.Director()->IsPlaying());
    EXPECT_FALSE(outro.Director()->IsPlaying());
    ASSERT_FALSE(storedAtStart.boolVars.empty()) << "the record was not saved before the intro started";
    EXPECT_TRUE(storedAtStart.boolVars["watchIntro"]);
    EXPECT_EQ(storedAtStart.unlockedChapter, 1);
    EXPECT_FALSE(storedAtStart.boolVars["watchOutro"]);
    EXPECT_TRUE(Stored().boolVars["watchIntroGameView"]) << "the intro records its own watch as it starts";
}

// The flag set here is the one that lets the outro play in the next test. The difference is the
// assigned intro: with one present, the outro stays unplayed and unrecorded even though its
// condition is met.
TEST_F(IntroSceneTest, AnIntroAlreadySeenIsPutAwayAndTheOutroIsNotConsidered) {
    SetFlag("watchIntroGameView", true);
    Cutscene& intro = MakeIntro();
    Cutscene& outro = MakeOutro();
    MakeIntroScene(&intro, &outro);
    Frames(2);
    EXPECT_FALSE(intro.Object().IsActive());
    EXPECT_FALSE(intro.Director()->IsPlaying());
    EXPECT_FALSE(outro.Director()->IsPlaying());
    EXPECT_FALSE(GameManager::SaveData().boolVars["watchOutro"]);
}

TEST_F(IntroSceneTest, TheOutroPlaysOnceEver) {
    SetFlag("watchIntroGameView", true);
    Cutscene& outro = MakeOutro();
    MakeIntroScene(nullptr, &outro);
    Frames(1);
    EXPECT_TRUE(outro.Director()->IsPlaying());
    EXPECT_TRUE(Stored().boolVars["watchOutro"]);

    // Stopped so that only the new outro could be playing. The watchOutro flag from the first
    // visit is still in the record, and it alone holds the second one back.
    outro.Director()->Stop();
    Cutscene& again = MakeOutro();
    MakeIntroScene(nullptr, &again);
    Frames(1);
    EXPECT_FALSE(again.Director()->IsPlaying()) << "a second visit plays nothing";
}

// As in the test above, but with watchIntroGameView unset: the outro neither plays nor uses up its
// single showing.
TEST_F(IntroSceneTest, TheOutroWaitsForTheIntrosGameView) {
    Cutscene& outro = MakeOutro();
    MakeIntroScene(nullptr, &outro);
    Frames(1);
    EXPECT_FALSE(outro.Director()->IsPlaying());
    EXPECT_FALSE(Stored().boolVars["watchOutro"]);
}

TEST_F(IntroSceneTest, EveryVisitSetsChapterOneOpenWhateverWasOpenBefore) {
    // The chapter is assigned, not raised: starting from 3 it ends at 1. No frames run in the
    // loop, so the save must happen during activation.
    for (const int before : {0, 1, 3}) {
        GameManager::SaveData().unlockedChapter = before;
        MakeIntroScene(nullptr, nullptr);
        EXPECT_EQ(Stored().unlockedChapter, 1) << "from " << before;
        EXPECT_TRUE(Stored().boolVars["watchIntro"]);
    }
}

TEST_F(IntroSceneTest, ItsBackdropIsLoadedOnTopWhenAsked) {
    int built = 0;
    engine::SceneManager::Register("Background1", [&](engine::Scene&) { ++built; });
    MakeIntroScene(nullptr, nullptr, true);
    // The second scene does not ask for a backdrop, so the count stays at the one built for the
    // first.
    MakeIntroScene(nullptr, nullptr, false);
    Frames(2);
    EXPECT_EQ(built, 1);
    EXPECT_NE(engine::SceneManager::FindLoaded("Background1"), nullptr);
}

TEST_F(IntroSceneTest, ItsCuesChangeTheSceneAndSilenceTheAmbience) {
    auto& ambience = engine::SceneObject::Create("Ambience").Attach<engine::SoundSource>();
    ambience.SetVolume(0.7f);
    BGMPlayer::Instance()->SetAmbience(&ambience);
    IntroScene::OffAmbience();
    // No frame has run since the cue, so the volume is cut outright and not faded.
    EXPECT_EQ(ambience.Volume(), 0.0f);

    auto& fader = engine::SceneObject::Create("Fader");
    fader.Attach<engine::ui::Canvas>();
    fader.Attach<engine::ui::CanvasGroup>();
    fader.Attach<UI::Fader>();
    bool built = false;
    engine::SceneManager::Register("Elsewhere", [&](engine::Scene&) { built = true; });
    IntroScene::ChangeScene("Elsewhere");
    // 50 frames fall short of the one-second fade and the 30 after them go past it, which brackets
    // the moment the new scene is built.
    Frames(50);
    EXPECT_FALSE(built) << "the fade lasts a second";
    Frames(30);
    EXPECT_TRUE(built);
}

}  // namespace
