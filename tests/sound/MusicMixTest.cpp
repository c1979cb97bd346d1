/*
 * Plays music and effects on a loopback device and judges the mixed samples, not just the players'
 * fields. A test starts or changes a sound, advances time with Run, and measures short windows of
 * the samples it returns, so a level or pitch is read at a known time after the call. The zone
 * fixture adds collision layers, sound templates and a sound log, and counts track starts from
 * that log while a body moves through a gate. The time scale and the log are global state, so each
 * fixture puts back what its tests touch.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/CollisionLayers.h"
#include "content/templates/SoundTemplates.h"
#include "platform/assets/Assets.h"
#include "platform/audio/LoopbackMix.h"
#include "platform/audio/SoundLog.h"
#include "platform/audio/SoundMixer.h"
#include "platform/audio/AudioPreferences.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Layers.h"
#include "sound/BGMChanger.h"
#include "sound/BGMPlayer.h"
#include "sound/SFXPlayer.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

using testsupport::Rms;
using testsupport::ZeroCrossingHertz;

namespace {

constexpr double kBuffer = 1.0 / 60;  // one frame's mix
constexpr float kAmplitude = 0.5f;
// A sine's RMS is its amplitude over the square root of 2, so full level is about 0.5 / 1.414 =
// 0.354. Expected levels are given as shares of it.
const float kFull = Rms(testsupport::Sine(480, 1, kAmplitude));

class MusicMix : public testsupport::LoopbackMix {
protected:
    void TearDown() override {
        // The time scale outlives a test; left at 0 by the pause test, it would stop the game
        // clock for whichever test runs next.
        engine::Time::SetScale(1);
        LoopbackMix::TearDown();
    }
    static std::shared_ptr<engine::AudioClip> Music(float hertz) { return Tone(hertz, 30, kAmplitude); }
    // The level of the buffer that starts `at` seconds into `mix`.
    static float LevelAt(const std::vector<float>& mix, double at) { return Rms(Window(mix, at, at + kBuffer)); }
};

TEST_F(MusicMix, AChangeFadesTheOldTrackOutThenTheNewOneInEachWithinItsDuration) {
    BGMPlayer* player = BGMPlayer::Instance();
    player->SetMusic(Music(480), 2);
    // The two extra buffers leave room to read one whole buffer after the fade has ended, at 2 s +
    // 1/60 s.
    auto mix = Run(2 + 2 * kBuffer);
    EXPECT_NEAR(LevelAt(mix, 1), kFull / 2, kFull * 0.05f) << "a linear fade in, half way";
    EXPECT_NEAR(LevelAt(mix, 2 + kBuffer), kFull, kFull * 0.02f) << "the start-up fade gave way to the change's";

    int played = 0;
    // The callback holds a reference to the local counter, so it has to be used up before the test
    // returns.
    BGMPlayer::T_OnBGMPlayed.push_back([&] { ++played; });
    player->SetMusic(Music(720), 2);
    // With a duration of 2 the change takes 4 s: 2 s down, then 2 s up. The levels are therefore
    // half at 1 s, silent at 2 s, half again at 3 s and full at 4 s.
    mix = Run(4 + 2 * kBuffer);
    EXPECT_NEAR(LevelAt(mix, 1), kFull / 2, kFull * 0.05f);
    EXPECT_LT(LevelAt(mix, 2), kFull * 0.02f) << "silent once the fade-out is over";
    EXPECT_NEAR(LevelAt(mix, 3), kFull / 2, kFull * 0.05f) << "the new track fades in from silence";
    EXPECT_NEAR(LevelAt(mix, 4 + kBuffer), kFull, kFull * 0.02f);
    // Level alone cannot tell the tracks apart, as both have the same amplitude; the pitch shows
    // that the 720 Hz one is playing.
    EXPECT_NEAR(ZeroCrossingHertz(Window(mix, 3.5, 4)), 720, 2);
    EXPECT_EQ(played, 1);
    player->SetMusic(Music(480), 0);
    Run(0.1);
    EXPECT_EQ(played, 1) << "a callback runs at one start only";
}

TEST_F(MusicMix, PauseDimsMusicAndAmbienceToThreeTenthsAndBackInRealTime) {
    BGMPlayer* player = BGMPlayer::Instance();
    player->SetMusic(Music(480), 0);
    auto& ambience = MakeSource(Tone(240, 30, kAmplitude));
    ambience.SetLoop(true);
    ambience.Play();
    player->SetAmbience(&ambience);
    Run(0.2);
    engine::Time::SetScale(0);  // the pause screen stops the game clock first
    player->SetVolume(0.3f, 1, true);
    auto mix = Run(1 + 2 * kBuffer);
    // Tones of different pitch add by power, so two at 0.354 give about 0.5, and three tenths of
    // that is 0.15.
    const float both = Rms(testsupport::Sine(480, 1, kAmplitude)) * std::sqrt(2.0f);  // two tones of equal level
    EXPECT_NEAR(LevelAt(mix, 1 + kBuffer), both * 0.3f, both * 0.02f);
    EXPECT_NEAR(player->AudioSource()->Volume(), 0.3f, 1e-4);
    EXPECT_NEAR(ambience.Volume(), 0.3f, 1e-4);
    player->SetVolume(1, 1, true);
    mix = Run(1 + 2 * kBuffer);
    // Half way through the one-second fade from 0.3 to 1 the volume is 0.65.
    EXPECT_NEAR(LevelAt(mix, 0.5), both * 0.65f, both * 0.04f);
    EXPECT_NEAR(LevelAt(mix, 1 + kBuffer), both, both * 0.02f);
}

TEST_F(MusicMix, TheMusicAndEffectsSettingsReachTheirGroupsAtOnce) {
    auto mixer = engine::SoundMixer::CreateDefault();
    engine::SoundMixer::SetCurrent(mixer);
    BGMPlayer* player = BGMPlayer::Instance();
    player->SetMusic(Music(480), 0);
    Run(0.2);
    engine::AudioPreferences::Change(*mixer, {.musicVolume = 0.25f, .effectsVolume = 1});
    // The level is read in the third buffer after the change, so a fade of any audible length
    // would miss the expected value.
    const auto mix = Run(3 * kBuffer);
    EXPECT_NEAR(LevelAt(mix, 2 * kBuffer), kFull * 0.25f, kFull * 0.02f);
    EXPECT_EQ(player->AudioSource()->OutputGroup(), mixer->Music());

    // The music has to be silent from here on, or its 480 Hz tone would add to the effect's.
    player->Stop();
    auto& object = engine::SceneObject::Create("Effect");
    object.Attach<engine::SoundSource>();
    auto& effects = object.Attach<SFXPlayer>();
    effects.AddToBundle("hum", Music(480));
    effects.PlayByIndex(0);
    Run(0.2);
    // The two settings differ on purpose: an effect wrongly routed to the music group would come
    // out at a quarter, not a half.
    engine::AudioPreferences::Change(*mixer, {.musicVolume = 0.25f, .effectsVolume = 0.5f});
    const auto effectMix = Run(3 * kBuffer);
    EXPECT_NEAR(LevelAt(effectMix, 2 * kBuffer), kFull * 0.5f, kFull * 0.02f) << "sound effects follow their own setting";
}

// A music zone's gate between x 3 and 4; a guest walks through it and back.
class MusicZone : public MusicMix {
protected:
    void SetUp() override {
        MusicMix::SetUp();
        content::ConfigureCollisionLayers();
        content::RegisterSoundTemplates();
        engine::Assets::AddRoot(std::filesystem::path(WISPRUN_GENERATED_AUDIO).parent_path());
        ASSERT_TRUE(engine::SoundLog::Open(folder.Path() / "sounds.txt").empty());
    }
    void TearDown() override {
        engine::SoundLog::Close();
        MusicMix::TearDown();
    }
    // Music starts logged since the last call.
    int MusicStarts() {
        engine::SoundLog::Close();  // flushes
        const std::string text = testsupport::ReadWholeFile(folder.Path() / "sounds.txt");
        // Opening the same path again starts the log afresh, which is what limits the next count
        // to later starts.
        EXPECT_TRUE(engine::SoundLog::Open(folder.Path() / "sounds.txt").empty());
        int starts = 0;
        // The leading tab ties the match to the start of a column, so the name inside a longer
        // word is not counted. Searching on from at + 1 steps past the match just found.
        for (std::size_t at = text.find("\tBGMPlayer"); at != std::string::npos; at = text.find("\tBGMPlayer", at + 1)) ++starts;
        return starts;
    }
    testsupport::TempFolder folder;
};

TEST_F(MusicZone, AZoneChangesTheTrackOncePerEntryNotPerFrame) {
    engine::SceneObject* zone = engine::Assets::Spawn("Music Zone");
    ASSERT_NE(zone, nullptr);
    zone->GetTransform().SetPosition({3.5f, 0, 0});
    auto& guest = engine::SceneObject::Create("Guest");
    guest.SetLayer(engine::Layers::IndexOf("Player"));
    guest.Attach<engine::RigidBody>().SetRotationLocked(true);
    guest.Attach<engine::BoxCollider>().SetSize({0.6f, 1, 1});
    auto& runner = guest.Attach<testsupport::Runner>(engine::Vector3{5, 0, 0});
    Run(1.5);  // from x 0 to 7.5: in, and on well past the gate
    EXPECT_EQ(MusicStarts(), 1);
    runner.velocity_ = {-5, 0, 0};
    Run(1.5);  // back out: no change on the way out
    EXPECT_EQ(MusicStarts(), 0);
    runner.velocity_ = {5, 0, 0};
    // The extra 2.1 s leaves time for the old track to fade out, since the new start is logged
    // only after that.
    Run(1.5 + 2.1);  // in again: the same track fades out and starts over
    EXPECT_EQ(MusicStarts(), 1);
}

}  // namespace
