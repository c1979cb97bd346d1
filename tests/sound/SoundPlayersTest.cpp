/*
 * Checks which clips the sound players start, on which source and in what order, by reading back
 * the sound log; volumes, pitches and playing states are read from the sources themselves. Clips
 * are short generated tones whose names identify them in the log. A test acts on a player,
 * advances time with Run where a fade or delay is involved, and then takes the starts logged so
 * far. Taking them also clears the log, so each check covers only what happened since the one
 * before. Bundled effects, intro-loop-outro players, music changers and menu buttons are covered
 * in turn.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/scenes/InterfaceParts.h"
#include "content/templates/SoundTemplates.h"
#include "core/GameManager.h"
#include "platform/audio/LoopbackMix.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/Log.h"
#include "platform/scene/Lifecycle.h"
#include "platform/runtime/Time.h"
#include "sound/BGMChanger.h"
#include "sound/BGMPlayer.h"
#include "sound/LoopSFXPlayer.h"
#include "sound/SFXPlayer.h"
#include "sound/UIInteractionSoundPlayer.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

// Sound players on the loopback device, with every clip start written to a log read back as
// "clip source" lines.
class SoundPlayers : public testsupport::LoopbackMix {
protected:
    void SetUp() override {
        LoopbackMix::SetUp();
        ASSERT_TRUE(engine::SoundLog::Open(folder.Path() / "sounds.txt").empty());
    }
    void TearDown() override {
        // The log is closed before the base class tears down and before the temporary folder that
        // holds it goes away.
        engine::SoundLog::Close();
        engine::Time::SetScale(1);
        LoopbackMix::TearDown();
    }
    // The starts since the last call.
    std::vector<std::string> Started() {
        // Closing writes out what is pending, so the file is complete when it is read.
        engine::SoundLog::Close();
        std::istringstream text(testsupport::ReadWholeFile(folder.Path() / "sounds.txt"));
        EXPECT_TRUE(engine::SoundLog::Open(folder.Path() / "sounds.txt").empty());
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) {
            const auto tab = line.find('\t');
            // Drops the frame number and joins the rest with a space: "12<tab>splash<tab>Steps"
            // becomes "splash Steps". Tests can then compare lines without knowing the frame.
            std::string rest = line.substr(tab + 1);
            rest[rest.find('\t')] = ' ';
            lines.push_back(rest);
        }
        return lines;
    }
    // The name is what the log shows; the default tenth of a second suits tests that only count
    // starts.
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds = 0.1f) {
        return engine::AudioClip::FromSamples(name, testsupport::Sine(480, seconds, 0.3f, kRate), 1, kRate);
    }
    static SFXBundle Bundle(const std::string& key, std::shared_ptr<engine::AudioClip> clip) {
        SFXBundle b;
        b.key = key;
        b.clip = std::move(clip);
        return b;
    }
    testsupport::TempFolder folder;
};

TEST_F(SoundPlayers, BundlesPlayByKeyOrIndexOnTheirSourceTheStaticOneOrNone) {
    auto& object = engine::SceneObject::Create("Steps");
    object.Attach<engine::SoundSource>();
    auto& player = object.Attach<SFXPlayer>();
    // The indices run from 0 to 4 once the two bundles below are added. "Water" appears twice to
    // show that the first match plays.
    player.sfxBundles = {Bundle("Untagged", Clip("plain")), Bundle("Water", Clip("splash")),
                         Bundle("Water", Clip("splash again"))};
    SFXBundle fromNothing = Bundle("Empty", nullptr);
    // Set to choose among several clips but given none, this bundle must be passed over quietly.
    fromNothing.useMultipleClips = true;
    player.sfxBundles.push_back(fromNothing);
    SFXBundle ui = Bundle("Ui", Clip("chime"));
    ui.useStaticSource = true;
    player.sfxBundles.push_back(ui);
    // The "Ui" bundle gets this source too, which shows that its static-source flag takes
    // precedence over an assigned source.
    for (SFXBundle& b : player.sfxBundles) b.AudioSource = engine::Ref<engine::SoundSource>(*player.AudioSource());

    player.PlayByKey("Water");
    player.PlayByKey("Lava");
    player.PlayByKey("Empty");
    // The indices -1 and 5 lie just outside the five bundles on either side; neither plays
    // anything nor stops the calls after it.
    player.PlayByIndex(-1);
    player.PlayByIndex(5);
    player.PlayByIndex(0);
    player.PlayByKey("Ui");
    EXPECT_EQ(Started(), (std::vector<std::string>{"splash Steps", "plain Steps", "chime Static SFX Source"}));
}

TEST_F(SoundPlayers, ARandomPitchStaysOnTheSourceUntilABundleSetsItsOwn) {
    auto& object = engine::SceneObject::Create("Steps");
    engine::SoundSource& source = object.Attach<engine::SoundSource>();
    auto& player = object.Attach<SFXPlayer>();
    player.AddToBundle("Grass", Clip("grass"));
    player.AddToBundle("Metal", Clip("metal"));
    // Bundles are numbered in the order they were added, so 0 is "Grass" and 1 is "Metal".
    player.sfxBundles[0].useRandomPitch = true;
    player.sfxBundles[0].pitchRange = {0.9f, 1.1f};
    player.sfxBundles[1].pitchOverride = 1.25f;
    std::vector<float> pitches;
    for (int i = 0; i < 20; ++i) {
        player.PlayByKey("Grass");
        pitches.push_back(source.Pitch());
        EXPECT_GE(source.Pitch(), 0.9f);
        EXPECT_LE(source.Pitch(), 1.1f);
    }
    // Compares the first and the twentieth draw; a pitch drawn only once would make them equal.
    EXPECT_NE(pitches.front(), pitches.back()) << "drawn anew each time";
    player.PlayByKey("Metal");
    EXPECT_FLOAT_EQ(source.Pitch(), 1.25f);
}

// A loop player on a main source with a separate loop source.
class LoopPlayer : public SoundPlayers {
protected:
    // Builds the player with its loop on a child object's source, so the two sources have
    // different names in the log. Without an intro that field stays null, which selects the
    // immediate start.
    void Make(bool withIntro) {
        engine::detail::ConstructionScope scope;  // the fields are set before its creation
        auto& object = engine::SceneObject::Create("Slow");
        main = &object.Attach<engine::SoundSource>();
        loopSource = &engine::SceneObject::Create("Slow Loop", &object.GetTransform()).Attach<engine::SoundSource>();
        loop = &object.Attach<LoopSFXPlayer>();
        loop->audioSourceForLoop = engine::Ref<engine::SoundSource>(*loopSource);
        if (withIntro) loop->intro = Clip("intro", 3);
        loop->loop = Clip("hum", 2);
        loop->outro = Clip("outro");
        // The loop's fade-in ends at this volume, not at 1.
        loop->volumeOverride = 0.8f;
    }
    engine::SoundSource* main = nullptr;
    engine::SoundSource* loopSource = nullptr;
    LoopSFXPlayer* loop = nullptr;
};

TEST_F(LoopPlayer, TheLoopStartsTwoThirdsIntoTheIntroInRealTimeAndFadesIn) {
    Make(true);
    engine::Time::SetScale(0.2f);  // slow motion: the timing is real time all the same
    loop->Play();
    EXPECT_EQ(Started(), std::vector<std::string>{"intro Slow"});
    // The two runs bracket the start at 1.98 s: 1.95 s is just before it and 2.05 s just after.
    // Counted in game time at a scale of 0.2, only 0.41 s would have passed.
    Run(1.95);
    EXPECT_FALSE(loopSource->IsPlaying());
    Run(0.1);
    EXPECT_TRUE(loopSource->IsPlaying()) << "0.66 of a 3 s intro is 1.98 s";
    EXPECT_EQ(Started(), std::vector<std::string>{"hum Slow Loop"});
    // The loop has now played for about 1.07 s, just longer than its one-second fade-in.
    Run(1);
    EXPECT_NEAR(loopSource->Volume(), 0.8f, 0.02f) << "faded in over a second";

    loop->Stop(false);
    EXPECT_FALSE(loop->NowPlaying());
    // Half way through the fade-out from 0.8 the volume should be near 0.4; the wide bounds rule
    // out both an instant cut and no fade at all.
    Run(0.5);
    EXPECT_GT(loopSource->Volume(), 0.05f) << "the loop source fades out from where it was";
    EXPECT_LT(loopSource->Volume(), 0.6f);
    Run(0.6);
    EXPECT_FALSE(loopSource->IsPlaying()) << "stopped once the fade-out is over";
}

TEST_F(LoopPlayer, WithoutAnIntroTheLoopStartsInTheCallAndPlayDuringTheFadeOutKeepsItGoing) {
    Make(false);
    loop->Play();
    EXPECT_TRUE(loopSource->IsPlaying());
    Run(1.2);
    // Passing true adds the outro, which plays on the main source while the loop source fades.
    loop->Stop(true);
    EXPECT_EQ(Started(), (std::vector<std::string>{"hum Slow Loop", "outro Slow"}));
    Run(0.5);
    // Play comes half way through the fade-out. The check falls 1.5 s after Stop, later than the
    // old stop routine would have silenced the source.
    loop->Play();
    Run(1);
    EXPECT_TRUE(loopSource->IsPlaying()) << "the stop routine gave way to the new play";
    EXPECT_TRUE(loop->NowPlaying());
}

TEST_F(LoopPlayer, OnOneSourceStopRewindsTheFadeInSoTheFadeOutIsSilentAtOnce) {
    // Uses its own object instead of Make, with no separate loop source, so intro, loop and outro
    // would all share one source.
    auto& object = engine::SceneObject::Create("Feather");
    engine::SoundSource& source = object.Attach<engine::SoundSource>();
    auto& player = object.Attach<LoopSFXPlayer>();
    player.loop = Clip("float", 2);
    player.Play();
    Run(1.2);
    EXPECT_NEAR(source.Volume(), 1, 1e-3);
    player.Stop(false);
    Run(0.1);
    EXPECT_NEAR(source.Volume(), 0, 1e-3);
    // Silent but still playing: the source is stopped only when the one-second fade-out has run
    // its course, which the next run passes.
    EXPECT_TRUE(source.IsPlaying());
    Run(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SoundPlayers, ChangersLeaveAPlayingClipAloneOnceRestartItLaterAndHonourIgnore) {
    engine::Assets::AddRoot(std::filesystem::path(WISPRUN_GENERATED_AUDIO).parent_path());
    BGMPlayer* player = BGMPlayer::Instance();
    auto& first = engine::SceneObject::Create("First").Attach<BGMChanger>();
    first.bgm = sound::AudioReference("music_chapter1_loop");
    first.fadeDuration = 0.5f;
    // Nothing plays yet, so there is no track to fade out and the start is logged within the call.
    first.Change();
    EXPECT_EQ(Started(), std::vector<std::string>{"music_chapter1_loop BGMPlayer"});

    auto& second = engine::SceneObject::Create("Second").Attach<BGMChanger>();
    second.bgm = sound::AudioReference("music_chapter1_loop");
    // A changer skips its first change when its clip already plays, but not the next one. Each
    // changer keeps this for itself, so a fresh one is used here.
    second.Change();
    Run(1);
    EXPECT_TRUE(Started().empty()) << "its clip already plays";
    second.Change();
    // The restart is logged only after the old track has faded out, so the run is long enough to
    // include that.
    Run(2.5);
    EXPECT_EQ(Started(), std::vector<std::string>{"music_chapter1_loop BGMPlayer"}) << "the second change restarts it";

    auto& ambienceObject = engine::SceneObject::Create("Wind");
    engine::SoundSource& wind = ambienceObject.Attach<engine::SoundSource>();
    wind.SetClip(Clip("wind", 5));
    auto& third = engine::SceneObject::Create("Third").Attach<BGMChanger>();
    third.bgm = sound::AudioReference("music_chapter2_loop");
    third.ambience = engine::Ref<engine::SoundSource>(wind);
    third.ambienceFadeDuration = 1;
    // The flag is shared by all changers and covers one change: it holds back the music but not
    // the ambience, and is cleared by that change.
    BGMChanger::IgnoreToBeChanged = true;
    third.Change();
    Run(3);
    EXPECT_EQ(Started(), std::vector<std::string>{"wind Wind"}) << "the music is left alone";
    EXPECT_FALSE(BGMChanger::IgnoreToBeChanged);
    EXPECT_EQ(player->Ambience(), &wind);
    EXPECT_NEAR(wind.Volume(), 1, 1e-3);
    EXPECT_EQ(player->AudioSource()->Clip()->Name(), "music_chapter1_loop");

    BGMChanger::IgnoreToBeChanged = true;
    // Deactivating the object disables its changer, so a flag left set does not swallow a change
    // made later by another changer.
    third.Object().Deactivate();
    EXPECT_FALSE(BGMChanger::IgnoreToBeChanged) << "a changer disabled clears it";

    auto& missing = engine::SceneObject::Create("Missing").Attach<BGMChanger>();
    missing.bgm = sound::AudioReference("music_nowhere_loop");
    const engine::LogCapture log;
    // Two calls with a clip that cannot be found give one warning between them and leave the
    // current track alone.
    missing.Change();
    missing.Change();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "said once";
    EXPECT_TRUE(player->AudioSource()->IsPlaying()) << "the music goes on";
}

TEST_F(SoundPlayers, MenuButtonsClickOnTheStaticSourceFromTheSharedTable) {
    engine::Assets::AddRoot(std::filesystem::path(WISPRUN_GENERATED_AUDIO).parent_path());
    content::RegisterSoundTemplates();
    engine::SceneObject& root = content::uiparts::RootCanvas("Menu", 0);
    engine::ui::Button& start = content::uiparts::MenuButton("Start", root, "Start", {0, 0});
    engine::ui::Button& next = content::uiparts::MenuButton("Next", root, ">", {0, 100});
    // Only the second button's type is changed; the first keeps the one it was built with, so the
    // log shows two different clips.
    next.Object().Find<UIInteractionSoundPlayer>()->soundType = UISoundType::click1;
    start.Click();
    next.Click();
    EXPECT_EQ(Started(), (std::vector<std::string>{"click Static SFX Source", "click1 Static SFX Source"}));
    // The buttons already exist when the table is emptied, so the silence that follows shows that
    // the clip is looked up at each click.
    UICachedData::Instance().pairs.clear();
    start.Click();
    EXPECT_TRUE(Started().empty()) << "a type with no pair plays nothing";
}

}  // namespace
