/*
 * Checks the spots remembered while she stands on the ground and what a death zone does with them.
 * The first test feeds a trail alone and asks it for the set-back spot; the second plays a small
 * level with the assist on and then off. The assist is a static switch on GameManager, so the
 * fixture turns it off again before the shared teardown.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameManager.h"
#include "player/SafeGroundTrail.h"
#include "stage/ClearZoneKey.h"
#include "stage/StageObjectsFixture.h"

namespace {

TEST(SafeGroundTrail, TheSetBackSpotIsTheOldestOfTheLastSecondOnTheGround) {
    const struct {
        const char* name;
        int remembered;       // spots 0, 1, 2, ... at x = their number
        bool forgetAfter;
        std::optional<float> spotX;
    } rows[] = {
        {"nothing stood on", 0, false, std::nullopt},
        {"a few steps", 3, false, 0.0f},
        {"a full second", int(SafeGroundTrail::kSteps), false, 0.0f},
        {"longer: a second back", int(SafeGroundTrail::kSteps) + 12, false, 12.0f},
        {"forgotten", 10, true, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SafeGroundTrail trail;
        // In the longer row, spots 0 to kSteps + 11 go in and the last kSteps of them count, so
        // the oldest is 12.
        for (int i = 0; i < row.remembered; ++i) trail.Remember({float(i), 0, 0}, i % 2 == 1);
        if (row.forgetAfter) trail.Forget();
        const auto spot = trail.SetBackSpot();
        ASSERT_EQ(spot.has_value(), row.spotX.has_value());
        if (spot) {
            EXPECT_EQ(spot->position.x, *row.spotX);
            EXPECT_EQ(spot->faceLeft, int(*row.spotX) % 2 == 1) << "she faces as she did there";
        }
    }
}

class SafeGround : public testsupport::StageObjectsTest {
protected:
    void TearDown() override {
        GameManager::SetSafeGround(false);
        StageObjectsTest::TearDown();
    }
};

// A key taken, a second on the ground at x = 2, then a death zone: with the assist she is back
// at 2 at once, the key still taken; without it she flies home and the key comes back.
TEST_F(SafeGround, ADeathZoneSetsHerBackOnGroundSheStoodOnAndTheLevelKeepsItsKeys) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "assist on" : "assist off");
        GameManager::SetSafeGround(on);
        // The key at 20 is never reached, so the count reads 1 while the first is taken and 2 once
        // it is back.
        Load({{"Key", {4, 1, 0}}, {"Key", {20, 1, 0}}, {"Dead Zone", {8, 0.5f, 0}, 0, {2, 1, 1}}});
        Visit({4, 0, 0});
        ASSERT_EQ(stage::ClearZoneKey::ActiveKeyCount(), 1);
        Visit({2, 0, 0});
        // Older spots, such as the one at the key, have to leave the trail before the death zone,
        // or she would be set back there.
        Steps(int(SafeGroundTrail::kSteps));
        Visit({8, 0, 0});
        EXPECT_EQ(character->NowInFly(), !on);
        if (on) {
            EXPECT_NEAR(character->Rigidbody()->Position().x, 2, 0.05f);
            EXPECT_EQ(stage::ClearZoneKey::ActiveKeyCount(), 1) << "the key stays taken";
        } else {
            FlyBack();
            EXPECT_EQ(stage::ClearZoneKey::ActiveKeyCount(), 2) << "a restart brings the key back";
        }
        // TearDown runs once, after both rounds, so the engine is reset and the fixture set up
        // again by hand between them.
        engine::Engine::Reset();
        SetUp();
    }
}

}  // namespace
