/*
 * Checks which sound is played for the ground under a walker and when. The character picks a key
 * from the tag of the block she stands on and hands it to her footstep and jump players, whose
 * play count and last key the tests read back; water also sets off a splash. FootstepSoundPlayer
 * does the same job on an object without a character, and differs in what it does with a tag it
 * does not know. The last test lets the run animation trigger the steps itself.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "particles/VfxCaller.h"
#include "sound/SFXPlayer.h"
#include "PlayerFixture.h"
#include "platform/audio/SoundSource.h"
#include "platform/animation/Animator.h"
#include "player/FootstepSoundPlayer.h"
#include "support/CaseNames.h"

namespace {

class SoundTest : public testsupport::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The folder above the generated audio becomes an asset root, added after the base set-up
        // and before any test spawns the character.
        engine::Assets::AddRoot(std::filesystem::path(WISPRUN_GENERATED_AUDIO).parent_path());
    }
};

struct Surface {
    const char* tag;
    // Both the footstep and the jump player are expected to end on this key.
    const char* played;  // empty: nothing
    bool splash;
};

// GoogleTest finds this by argument-dependent lookup and prints the tag in place of the struct's
// raw bytes.
void PrintTo(const Surface& s, std::ostream* out) { *out << s.tag; }

// WithParamInterface adds the parameter to a fixture that already derives from the GoogleTest base
// class; TestWithParam would bring in that base a second time.
class SurfaceTest : public SoundTest, public ::testing::WithParamInterface<Surface> {};

TEST_P(SurfaceTest, FootstepAndJumpSoundsFollowTheTagUnderfoot) {
    Block("Ground", -20, -1, 20, 0).Object().SetTag(GetParam().tag);
    Spawn({0, 0, 0});
    // The watch is set up before the sounds are played, so it sees both splashes: one from the
    // footstep and one from the jump, hence 2 on water and 0 elsewhere.
    testsupport::EffectWatch splash(*character->waterVfxCaller);
    Steps(1);
    character->PlayFootstepSound();
    character->PlayJumpSound();
    const std::string played = GetParam().played;
    for (SFXPlayer* player : {character->footstepSoundPlayer.Get(), character->jumpSoundPlayer.Get()}) {
        EXPECT_EQ(player->PlayCount(), played.empty() ? 0 : 1) << GetParam().tag;
        EXPECT_EQ(player->LastPlayedKey(), played);
    }
    EXPECT_EQ(splash.places.size(), GetParam().splash ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Tags, SurfaceTest,
                         ::testing::Values(Surface{"Grass", "Grass", false}, Surface{"Water", "Water", true},
                                           Surface{"Hard Metal", "Hard Metal", false},
                                           Surface{"Lava", "", false}),
                         testsupport::PrintedName());

// With no block in the scene the footstep falls back to the key \"Untagged\". Once Fly has begun,
// a footstep is ignored and its count stays at 1, while the jump sound still plays.
TEST_F(SoundTest, NothingUnderfootPlaysUntaggedAndAFlightOnlyTheJumpSound) {
    Spawn({0, 50, 0});
    character->PlayFootstepSound();
    EXPECT_EQ(character->footstepSoundPlayer->LastPlayedKey(), "Untagged");
    character->Fly({0, 0, 0}, false, 2);
    character->PlayFootstepSound();
    character->PlayJumpSound();
    EXPECT_EQ(character->footstepSoundPlayer->PlayCount(), 1);
    EXPECT_EQ(character->jumpSoundPlayer->PlayCount(), 1);
}

TEST_F(SoundTest, StandAloneFootstepsKnowSevenSurfaces) {
    Block("Ice", -5, -1, 0, 0).Object().SetTag("Ice");
    Block("Lava", 0, -1, 5, 0).Object().SetTag("Lava");
    Steps(1);
    auto& soundObject = engine::SceneObject::Create("Sounds");
    soundObject.Attach<engine::SoundSource>();
    auto& sounds = soundObject.Attach<SFXPlayer>();
    for (const char* key : {"Ice", "Untagged"}) {
        // 480 samples in one channel at 48000 per second make a clip of 10 ms. The bundle has no
        // clip for \"Lava\", only the fallback.
        sounds.AddToBundle(key, engine::AudioClip::FromSamples(key, std::vector<float>(480, 0.1f), 1, 48000));
    }
    auto& walker = engine::SceneObject::Create("Walker");
    auto& footsteps = walker.Attach<FootstepSoundPlayer>();
    footsteps.footstepLayerMask = engine::Layers::MaskOf({"Default"});
    footsteps.footstepSoundPlayer = sounds;
    walker.GetTransform().SetPosition({-2, 0, 0});
    footsteps.PlayFootstepSound();
    EXPECT_EQ(sounds.LastPlayedKey(), "Ice");
    // x = 2 is over the lava block. Here an unknown tag plays \"Untagged\", whereas the character
    // stays silent on the same tag.
    walker.GetTransform().SetPosition({2, 0, 0});
    footsteps.PlayFootstepSound();
    EXPECT_EQ(sounds.LastPlayedKey(), "Untagged") << "an unknown surface";
    EXPECT_EQ(sounds.PlayCount(), 2);
}

}  // namespace

namespace {

TEST_F(SoundTest, TheRunCycleStepsTwicePerCycle) {
    Block("Ground", -50, -1, 50, 0).Object().SetTag("Grass");
    Spawn({0, 0, 0});
    Seconds(0.5);
    // The steps of the first half second are subtracted, so only whole cycles count: 1.2 / 0.6 = 2
    // cycles with 2 steps each give 4.
    const int before = character->footstepSoundPlayer->PlayCount();
    Seconds(1.2);  // two cycles of 0.6 s
    EXPECT_EQ(character->footstepSoundPlayer->PlayCount() - before, 4);
    EXPECT_TRUE(character->Animator()->IsInState("Run"));
}

}  // namespace
