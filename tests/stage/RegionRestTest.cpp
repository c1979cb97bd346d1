// Level objects rest by region while they are far from the heroine: what may rest stops its
// frame work, and play goes on as if it had not.
#include <gtest/gtest.h>

#include "effects/RotationFix.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VisibilityWatch.h"
#include "stage/StageObjectsFixture.h"

namespace {

class RegionRest : public testsupport::StageObjectsTest {
protected:
    // Relies on the key's own object carrying a VisibilityWatch.
    static bool Rests(const stage::ClearZoneKey& key) {
        return key.Object().Find<engine::VisibilityWatch>()->IsResting();
    }
    // Searches the key's direct children and returns the first match, or null when none has one,
    // so callers check the result before using it.
    static const RotationFix* FixOf(const stage::ClearZoneKey& key) {
        for (const engine::Transform* child : key.GetTransform().Children()) {
            if (const auto* fix = child->Object().Find<RotationFix>()) return fix;
        }
        return nullptr;
    }
};

TEST_F(RegionRest, AFarKeyWakesAsSheArrivesAndIsTakenAndSeenAsEver) {
    Load({{"Key", {6, 0.5f, 0}}, {"Key", {400, 0.5f, 0}}});
    const auto keys = Copies<stage::ClearZoneKey>("Key");
    ASSERT_EQ(keys.size(), 2u);
    // Rest is settled while steps run, so one passes before it is read.
    Steps(1);
    EXPECT_FALSE(Rests(*keys[0]));
    EXPECT_TRUE(Rests(*keys[1]));
    ASSERT_NE(FixOf(*keys[1]), nullptr);
    EXPECT_TRUE(FixOf(*keys[1])->IsResting()) << "all that may rest below it";

    Visit({400, 0, 0});
    EXPECT_FALSE(Rests(*keys[1]));
    EXPECT_TRUE(Rests(*keys[0])) << "the one she left behind";
    ASSERT_FALSE(counts.empty());
    // The pair reads one taken of two: the far key woke in time for the very visit that reached
    // it, and the near key was passed by untaken.
    EXPECT_EQ(counts.back(), (std::pair<int, int>{1, 2})) << "taken in the frames she arrived";
}

TEST_F(RegionRest, ARestartAcrossRegionsFindsTheCheckpointAwakeAndItsFirefliesAloft) {
    Load({{"Checkpoint", {6, 0, 0}}});
    const auto trees = Copies<stage::SavePointTree>("Checkpoint");
    ASSERT_EQ(trees.size(), 1u);
    Visit({6, 0, 0});
    engine::ParticleSystem& fireflies = *trees[0]->idleParticle;
    // Gives the fireflies a second to gather, so that the count compared later is well above zero.
    Steps(60);
    const std::size_t aloft = fireflies.Particles().size();
    ASSERT_GT(aloft, 3u);

    Visit({500, 0, 0});
    // A system at work for 300 steps would emit and expire particles. The unchanged count shows
    // that the resting one does neither.
    Steps(300);
    EXPECT_TRUE(fireflies.IsResting());
    EXPECT_EQ(fireflies.Particles().size(), aloft) << "resting, they are left as they were";

    manager->Restart();
    // Having touched the checkpoint at x = 6, she returns there from x = 500, across regions.
    FlyBack();
    EXPECT_FALSE(fireflies.IsResting());
    // Compared with 3 and not with the earlier count, since the number aloft may differ once the
    // system has caught up.
    EXPECT_GT(fireflies.Particles().size(), 3u) << "they drifted on while she was away";
}

}  // namespace
