/*
 * Checks how keys, exit and restarts hang together: the exit stays locked behind its grating until
 * the last key is taken, then opens, and touching it clears the level once. Each test loads a
 * short row of objects, walks her from one to the next with Visit, and reads the keys, the static
 * exit instance and the latest pair in counts, which is keys taken and keys in the level. A
 * restart puts keys back at once while the exit's lock follows a step later, so a step must run
 * before the lock is read.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/scene/SceneManager.h"
#include "stage/StageObjectsFixture.h"

using stage::ClearZone;
using stage::ClearZoneKey;

namespace {

class KeysAndExit : public testsupport::StageObjectsTest {
protected:
    [[nodiscard]] static bool Shown(const ClearZoneKey* key) { return key->Object().IsActiveInTree(); }
    [[nodiscard]] static bool GratingShown() { return ClearZone::Instance()->grating->IsActive(); }
};

TEST_F(KeysAndExit, ThreeKeysLockTheExitUntilTheLastIsTakenWhichIsAnnouncedOnce) {
    Load({{"Key", {4, 1, 0}}, {"Key", {6, 1, 0}}, {"Key", {8, 1, 0}}, {"Exit", {12, 0, 0}}});
    int obtained = 0;
    // Subscribed before the first key is taken, so an announcement that came too early would be
    // counted as well.
    ClearZoneKey::AllKeyObtained().Add([&] { ++obtained; });
    // Guards the back() calls below, which need at least one recorded pair.
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), std::make_pair(0, 3));
    ASSERT_NE(ClearZone::Instance(), nullptr);
    EXPECT_TRUE(ClearZone::Instance()->IsLocked());
    EXPECT_TRUE(GratingShown());

    const auto keys = Copies<ClearZoneKey>("Key");
    ASSERT_EQ(keys.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The keys stand at x = 4, 6 and 8, so the second pass (i = 1) walks to 6 and expects the
        // pair 2 of 3.
        Visit({4.0f + 2.0f * static_cast<float>(i), 0, 0});
        EXPECT_EQ(counts.back(), std::make_pair(i + 1, 3));
        EXPECT_TRUE(keys[static_cast<std::size_t>(i)]->IsUsed());
        EXPECT_FALSE(Shown(keys[static_cast<std::size_t>(i)])) << "a taken key hides";
    }
    // Walks over the place of a key already taken. The count of announcements must stay at 1.
    Visit({4, 0, 0});
    EXPECT_EQ(obtained, 1);
    EXPECT_TRUE(ClearZoneKey::ActiveKeys().empty());
    EXPECT_FALSE(ClearZone::Instance()->IsLocked()) << "the exit's wiring checks its lock";
    EXPECT_FALSE(GratingShown());
}

// With no key to take, nothing can trigger the opening later, so loading alone has to leave the
// exit unlocked.
TEST_F(KeysAndExit, ALevelWithoutKeysHasItsExitOpenOnceLoaded) {
    Load({{"Exit", {12, 0, 0}}});
    ASSERT_NE(ClearZone::Instance(), nullptr);
    EXPECT_FALSE(ClearZone::Instance()->IsLocked());
    EXPECT_FALSE(GratingShown());
}

TEST_F(KeysAndExit, AKeyTakenBeforeTheCheckpointStaysTakenAndOneTakenAfterComesBack) {
    // The checkpoint at x = 8 lies between the keys, so the first is taken before it and the
    // second after it.
    Load({{"Key", {4, 1, 0}}, {"Checkpoint", {8, 0, 0}}, {"Key", {12, 1, 0}}, {"Exit", {16, 0, 0}}});
    const auto keys = Copies<ClearZoneKey>("Key");
    ASSERT_EQ(keys.size(), 2u);
    Visit({4, 0, 0});
    Visit({8, 0, 0});
    Visit({12, 0, 0});
    // Both keys are taken by now. Without an open exit here, the lock seen after the restart would
    // prove nothing.
    ASSERT_FALSE(ClearZone::Instance()->IsLocked());

    manager->Restart();
    ASSERT_TRUE(character->NowInFly());
    EXPECT_TRUE(keys[0]->IsUsed());
    EXPECT_FALSE(Shown(keys[0]));
    EXPECT_FALSE(keys[1]->IsUsed());
    EXPECT_TRUE(Shown(keys[1]));
    // The key from before the checkpoint still counts, so the pair is 1 of 2 and not 0 of 2.
    EXPECT_EQ(counts.back(), std::make_pair(1, 2));
    ASSERT_EQ(ClearZoneKey::ActiveKeys().size(), 1u);
    EXPECT_EQ(ClearZoneKey::ActiveKeys()[0].Get(), keys[1]);
    EXPECT_FALSE(ClearZone::Instance()->IsLocked()) << "the exit waits a frame for the keys";
    Steps(1);
    EXPECT_TRUE(ClearZone::Instance()->IsLocked());
    EXPECT_TRUE(GratingShown());
}

TEST_F(KeysAndExit, WithoutACheckpointARestartPutsEveryKeyBack) {
    Load({{"Key", {4, 1, 0}}, {"Key", {8, 1, 0}}, {"Exit", {12, 0, 0}}});
    Visit({4, 0, 0});
    Visit({8, 0, 0});
    ASSERT_FALSE(ClearZone::Instance()->IsLocked());
    manager->Restart();
    Steps(1);
    for (const ClearZoneKey* key : Copies<ClearZoneKey>("Key")) {
        EXPECT_FALSE(key->IsUsed());
        EXPECT_TRUE(Shown(key));
    }
    EXPECT_EQ(counts.back(), std::make_pair(0, 2));
    EXPECT_TRUE(ClearZone::Instance()->IsLocked());
    // The restart has put her in flight, which is brought to its end before she walks to the key
    // again.
    FlyBack();
    Visit({4, 0, 0});
    EXPECT_EQ(counts.back(), std::make_pair(1, 2)) << "a key put back can be taken again";
}

TEST_F(KeysAndExit, TheLockedExitIgnoresHerAndTheOpenOneClearsTheLevelOnce) {
    Load({{"Key", {4, 1, 0}}, {"Exit", {10, 0, 0}}});
    // Clearing the chapter's last level moves on to the chapter's cutscene scene once the clear's
    // beat is over; until then the cleared level stays.
    int clears = 0;
    manager->OnCleared.Add([&] { ++clears; });
    SFXPlayer* sounds = ClearZone::Instance()->SfxPlayer();
    ASSERT_NE(sounds, nullptr);
    // The key is still untaken, so this touch must neither clear the level nor play the clear
    // sound; the play count of 1 further down covers this visit too.
    Visit({10, 0, 0});
    EXPECT_EQ(clears, 0);
    Away();
    Visit({4, 0, 0});
    Visit({10, 0, 0});
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(sounds->PlayCount(), 1) << "the clear sound";
    EXPECT_TRUE(ClearZone::Instance()->IsUsed());
    // She already stands in the exit, so she has to leave it first for the next visit to be a new
    // entry.
    Away();
    Visit({10, 0, 0});
    EXPECT_EQ(clears, 1) << "entering again does nothing";
    // The 30 frames on top of the beat leave room for the scene change itself.
    Steps(stage::StageManager::kClearBeatFrames + 30);
    EXPECT_EQ(engine::SceneManager::ActiveName(), "Chapter1 Cutscene") << "it moved on to the chapter's cutscene";
}

}  // namespace
