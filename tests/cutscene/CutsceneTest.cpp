/*
 * Checks when a cutscene plays, what it records, what its manager reports, and how it treats the
 * music. The first tests build a cutscene, run frames and compare the director's state with the
 * manager's static flag. The music tests add a silent device that still keeps time, so fades can
 * be measured as volumes after a given number of seconds. Two-second fades run through most of
 * them, and the waits are chosen around that length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutscene/CutsceneFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/SceneManager.h"
#include "sound/BGMChanger.h"
#include "sound/BGMPlayer.h"
#include "support/AudioMeasure.h"

using testsupport::CutsceneTest;

namespace {

TEST_F(CutsceneTest, TheFlagConditionDecidesWhetherItPlaysBeforeItsFirstFrame) {
    struct Case {
        const char* name;
        std::vector<VariableValuePair> variables;
        bool flag;  // "watchChapter1" in the record
        bool plays;
        int errors;
    };
    // The pairs are checked in order and the first mismatch ends the check. In the fourth case the
    // flag is true but false is wanted, so noSuchFlag is never looked up and no error is logged;
    // in the last case it comes first and logs one.
    const Case cases[] = {
        {"flag as wanted", {{"watchChapter1", false}}, false, true, 0},
        {"flag already set", {{"watchChapter1", false}}, true, false, 0},
        {"no pairs", {}, true, true, 0},
        {"a false pair first hides a missing flag", {{"watchChapter1", false}, {"noSuchFlag", true}}, true, false, 0},
        {"a missing flag stops the condition", {{"noSuchFlag", false}}, false, false, 1},
    };
    MakeManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record().boolVars["watchChapter1"] = c.flag;
        // Made anew for each case, so errors from earlier cases are not counted.
        engine::LogCapture capture;
        Cutscene& cutscene = MakeCutscene([&](Cutscene& s) {
            s.useSaveDataCondition = true;
            s.variables = c.variables;
        });
        EXPECT_FALSE(cutscene.Director()->IsPlaying()) << "not before its first frame";
        Frames(1);
        EXPECT_EQ(cutscene.Director()->IsPlaying(), c.plays);
        EXPECT_EQ(CutsceneManager::NowCutscenePlaying(), c.plays);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), c.errors);
        // Removed, with a frame for the destruction to happen, so that a cutscene still playing
        // cannot set the manager's flag in the next case.
        cutscene.Object().Destroy();
        Frames(1);
    }
}

TEST_F(CutsceneTest, PlayingRecordsTheWatchAtOnceAndTheManagerKnowsWhilstItPlays) {
    MakeManager();
    // With the key gone from the record, finding it in the store proves that Play put it there.
    Record().boolVars.erase("watchChapter2");
    Cutscene& cutscene = MakeCutscene([](Cutscene& s) {
        s.saveDataAfterWatch = true;
        s.saveTargetVar = {"watchChapter2", true};
    });
    EXPECT_FALSE(cutscene.Director()->PlaysOnCreate());
    Frames(1);
    EXPECT_FALSE(cutscene.Director()->IsPlaying()) << "playOnStart is off";
    cutscene.Play();
    // Read with no frame run since Play, so the save must have happened inside that call.
    const auto stored = engine::SaveStore::Main().Get("SaveData");
    ASSERT_TRUE(stored.has_value()) << "saved as playback starts, so leaving half way still counts";
    EXPECT_EQ((*stored)["boolVars"]["watchChapter2"], true);
    EXPECT_TRUE(CutsceneManager::NowCutscenePlaying());
    EXPECT_EQ(manager->CurrentPlayingCutscene(), &cutscene);
    // The default length of MakeCutscene is two seconds, so this reaches the end exactly.
    Seconds(2);
    EXPECT_FALSE(cutscene.Director()->IsPlaying());
    EXPECT_FALSE(CutsceneManager::NowCutscenePlaying());
    EXPECT_EQ(manager->CurrentPlayingCutscene(), nullptr);

    cutscene.Play();
    // The cutscene is in mid-play here, so the manager has to clear the static flag itself as it
    // is disabled.
    manager->Object().Deactivate();
    EXPECT_FALSE(CutsceneManager::NowCutscenePlaying()) << "a manager leaving never leaves the flag set";
}

TEST_F(CutsceneTest, WithoutAManagerItStillPlays) {
    Cutscene& cutscene = MakeCutscene([](Cutscene& s) { s.playOnStart = true; }, 1, {0.5});
    Seconds(1.1);
    EXPECT_EQ(journal, std::vector<double>{0.5});
    EXPECT_FALSE(CutsceneManager::NowCutscenePlaying());
    EXPECT_FALSE(cutscene.Director()->IsPlaying());
}

TEST_F(CutsceneTest, TheBackgroundSceneLoadsWithTheManager) {
    int built = 0;
    engine::SceneManager::Register("Backdrop", [&](engine::Scene&) { ++built; });
    CutsceneManager& withBackdrop = MakeManager("Backdrop");
    int loaded = 0;
    // Setting this after the manager is active is early enough, since the load is only reported in
    // the frame that follows.
    withBackdrop.OnBackgroundLoaded = [&] { ++loaded; };
    Frames(1);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_NE(engine::SceneManager::FindLoaded("Backdrop"), nullptr);
    // Holds only a space and a tab, which must count as no scene name just as an empty string
    // does.
    withBackdrop.background = " \t";
    withBackdrop.AddBackground();
    Frames(1);
    EXPECT_EQ(built, 1) << "blank names no scene";
}

TEST_F(CutsceneTest, LoadStageTakesOnlyTwoNumbersJoinedByADash) {
    MakeManager();
    engine::SceneManager::Register("InGame", [](engine::Scene&) {});
    // Covers a missing part, a part too many, a letter, an empty number on either side, a space
    // inside and no text at all; none of them may start a scene change.
    for (const char* text : {"2", "1-2-3", "a-1", "-1", "1-", "1 -2", ""}) {
        SCOPED_TRACE(text);
        manager->LoadStage(text);
        EXPECT_FALSE(GameManager::NowSceneChanging());
    }
    // Comes last because it leaves a scene change under way, which would spoil the checks in the
    // loop.
    manager->LoadStage("3-1");
    EXPECT_TRUE(GameManager::NowSceneChanging());
}

// Music: a mixing device that keeps time without sound, and one persistent music player.
class CutsceneMusic : public CutsceneTest {
protected:
    void SetUp() override {
        CutsceneTest::SetUp();
        // Needs no sound hardware, yet sources still play and report their state.
        ASSERT_NE(engine::AudioDevice::Open({.useSystemDevice = false, .nullMixer = true}), engine::AudioOutput::None);
        player = BGMPlayer::Instance();
        MakeManager();
    }
    static std::shared_ptr<engine::AudioClip> Tune(const char* name) {
        return engine::AudioClip::FromSamples(name, testsupport::Sine(220, 8), 1, 48000);
    }
    BGMChanger& Changer(const char* name) {
        auto& changer = engine::SceneObject::Create(name).Attach<BGMChanger>();
        changer.clip = Tune(name);
        return changer;
    }
    float MusicVolume() const { return player->AudioSource()->Volume(); }

    BGMPlayer* player = nullptr;
};

TEST_F(CutsceneMusic, StopBGMFadesThePlayingMusicAloneOverTwoRealSeconds) {
    auto& ambience = engine::SceneObject::Create("Ambience").Attach<engine::SoundSource>();
    ambience.SetClip(Tune("wind"));
    ambience.Play();
    player->SetAmbience(&ambience);
    Changer("theme").Change();
    // Outlasts the two-second fade-in, so the fade-out below starts from full volume.
    Seconds(2.5);
    ASSERT_TRUE(player->AudioSource()->IsPlaying());
    ASSERT_FLOAT_EQ(MusicVolume(), 1);
    engine::Time::SetScale(0);  // a paused game does not hold the fade
    MakeCutscene([](Cutscene& s) { s.stopBGM = true; }, 5).Play();
    // Halfway through a two-second fade the volume is 1 - 1 / 2 = 0.5. The scale is 0, so only
    // real time can have moved it.
    Seconds(1);
    EXPECT_NEAR(MusicVolume(), 0.5f, 0.02f);
    Seconds(1);
    EXPECT_FLOAT_EQ(MusicVolume(), 0);
    EXPECT_FLOAT_EQ(ambience.Volume(), 1) << "the ambience is left alone";
}

TEST_F(CutsceneMusic, StopBGMBeforeAnyMusicFadesOutTheNextMusicToStart) {
    MakeCutscene([](Cutscene& s) { s.stopBGM = true; }, 5).Play();
    // The request has no music to act on and must wait; the two seconds are counted from the start
    // of the next tune, not from here.
    Seconds(0.5);
    Changer("late").Change();
    EXPECT_TRUE(player->AudioSource()->IsPlaying());
    Seconds(2);
    EXPECT_FLOAT_EQ(MusicVolume(), 0) << "started, then faded to silence";
    Changer("later").Change();
    Seconds(4.5);  // out over 2 s, in over 2 s
    EXPECT_FLOAT_EQ(MusicVolume(), 1) << "only the next start was faded";
}

TEST_F(CutsceneMusic, ItsOwnChangerRunsAndTheNextOtherChangeLeavesTheMusicAlone) {
    BGMChanger& own = Changer("cutscene tune");
    MakeCutscene([&](Cutscene& s) {
        s.bgm = engine::Ref<BGMChanger>(own);
        s.ignoreOriginBGMChanger = true;
    }).Play();
    EXPECT_EQ(player->AudioSource()->Clip(), own.clip);
    EXPECT_TRUE(BGMChanger::IgnoreToBeChanged());
    Changer("level tune").Change();
    // Longer than the two-second fade-out, so a change that had been accepted would show the other
    // clip by now.
    Seconds(3);
    EXPECT_EQ(player->AudioSource()->Clip(), own.clip);
    EXPECT_FALSE(BGMChanger::IgnoreToBeChanged()) << "used up by that change";
}

TEST_F(CutsceneMusic, TheCuesStopTheMusicAndTheAmbienceAtOnce) {
    auto& ambience = engine::SceneObject::Create("Ambience").Attach<engine::SoundSource>();
    ambience.SetClip(Tune("wind"));
    ambience.Play();
    player->SetAmbience(&ambience);
    Changer("theme").Change();
    // The cutscene is never played; its two methods are called directly, as timeline cues would
    // call them.
    Cutscene& cutscene = MakeCutscene({});
    cutscene.StopBGM();
    // No frame has run since the call, so the music was stopped outright and not faded.
    EXPECT_FALSE(player->AudioSource()->IsPlaying());
    EXPECT_TRUE(ambience.IsPlaying());
    cutscene.StopAmbience();
    EXPECT_FALSE(ambience.IsPlaying());
}

}  // namespace
