/*
 * Checks how strongly a magnet pulls the followed camera group, first as a bare formula and then
 * inside a running rig. The weight tests set the distance to the player by hand and need no scene.
 * The Magnets tests place magnets in the fixture's scene and run frames, during which a magnet
 * joins the target group and has its weight there updated from the character's position. The
 * group's own position then shows the effect of those weights.
 */
#include <gtest/gtest.h>

#include "CameraRigFixture.h"
#include "camera/CameraMagnet.h"

using CameraSystem::CameraMagnet;
using CameraSystem::MagnetShape;
using engine::Vector3;

namespace {

struct WeightCase {
    const char* name;
    MagnetShape shape;
    // Player position minus the magnet's position, the offset included.
    Vector3 diff;
    float weight;
};

// A sphere weighs (range² - distance²) * strength * 0.005, so at 5 units (100 - 25) * 0.05 = 3.75.
// A box is cut off at half its size, 27.5 by 12.5, and a point exactly on that edge already weighs
// 0.
TEST(CameraMagnetWeight, FollowsTheTableForEachShapeWithStrictBoxEdges) {
    // Defaults: strength 10, range 10, size (55, 25). A Box weighs 18.25 at its centre.
    const WeightCase cases[] = {
        {"sphere centre", MagnetShape::Sphere, {0, 0, 0}, 5},
        {"sphere at 5 units", MagnetShape::Sphere, {3, 4, 0}, 3.75f},
        {"sphere counts depth", MagnetShape::Sphere, {0, 0, 5}, 3.75f},
        {"sphere edge", MagnetShape::Sphere, {6, 8, 0}, 0},
        {"sphere outside", MagnetShape::Sphere, {10.01f, 0, 0}, 0},
        {"box centre", MagnetShape::Box, {0, 0, 0}, 18.25f},
        {"box ignores depth", MagnetShape::Box, {0, 0, 100}, 18.25f},
        {"box right edge", MagnetShape::Box, {27.5f, 0, 0}, 0},
        {"box left edge", MagnetShape::Box, {-27.5f, 0, 0}, 0},
        {"box top edge", MagnetShape::Box, {0, 12.5f, 0}, 0},
        {"box just inside its corner", MagnetShape::Box, {27.49f, -12.49f, 0}, 13.7f},
        {"an unknown shape", static_cast<MagnetShape>(2), {0, 0, 0}, 0},
    };
    for (const WeightCase& c : cases) {
        CameraMagnet magnet;
        magnet.shape = c.shape;
        magnet.SetDiffToPlayer(c.diff);
        EXPECT_NEAR(magnet.CalculateWeight(), c.weight, 0.02f) << c.name;
    }
    CameraMagnet box;
    box.shape = MagnetShape::Box;
    box.SetDiffToPlayer({27.49f, 12.49f, 0});
    const float cornerWeight = box.CalculateWeight();
    box.SetDiffToPlayer({});
    // The box formula subtracts from the full size squared, while the edge lies at half the size.
    // A quarter is thus lost at the corner, 13.7 of 18.25, and the weight drops to 0 from there.
    EXPECT_NEAR(cornerWeight / box.CalculateWeight(), 0.75f, 0.01f) << "no fading toward the border";
}

TEST(CameraMagnetWeight, ScalesWithStrengthAndRange) {
    CameraMagnet magnet;
    magnet.strength = 20;
    magnet.range = 4;
    magnet.SetDiffToPlayer({0, 2, 0});
    // 12 * 0.1 = 1.2.
    EXPECT_NEAR(magnet.CalculateWeight(), (16 - 4) * 20 * 0.005f, 1e-5f);
    magnet.shape = MagnetShape::Box;
    magnet.size = {10, 4, 0};
    magnet.SetDiffToPlayer({4, 1, 0});
    // (42 + 7.5) * 0.02 = 0.99. The range of 4 set above plays no part for a box.
    EXPECT_NEAR(magnet.CalculateWeight(), ((100 - 16) * 0.5f + (16 - 1) * 0.5f) * 20 * 0.001f, 1e-5f);
}

class Magnets : public testsupport::CameraRigFixture {
protected:
    CameraMagnet& MakeMagnet(Vector3 position) {
        auto& object = engine::SceneObject::Create("magnet");
        object.GetTransform().SetPosition(position);
        return object.Attach<CameraMagnet>();
    }
    // Valid once a frame has run, as the index is -1 until the magnet has joined.
    [[nodiscard]] float WeightOf(const CameraMagnet& magnet) const {
        return rig->FollowedGroup()->MemberWeight(magnet.TargetGroupMemberIndex());
    }
};

TEST_F(Magnets, AMagnetJoinsTheGroupBeforeItsFirstFrameAndMeasuresFromItsOffset) {
    CameraMagnet& magnet = MakeMagnet({10, 0, 0});
    magnet.offset = {0, 3, 0};
    EXPECT_EQ(magnet.TargetGroupMemberIndex(), -1);
    character->SetPosition({12, 0, 0});
    engine::Engine::RunFrame();
    EXPECT_EQ(magnet.TargetGroupMemberIndex(), 1) << "after the anchor";
    // (12, 0) minus (10, 0 + 3) is (2, -3), whose square length is 4 + 9 = 13, so the weight is 87
    // * 0.05 = 4.35.
    EXPECT_TRUE(engine::math::Approximately(magnet.DiffToPlayer(), {2, -3, 0}));
    EXPECT_NEAR(magnet.SqrDistanceToPlayer(), 13, 1e-4f);
    EXPECT_NEAR(WeightOf(magnet), (100 - 13) * 0.05f, 1e-4f);
}

TEST_F(Magnets, ADisabledMagnetDropsToZeroAtOnce) {
    CameraMagnet& magnet = MakeMagnet({1, 0, 0});
    engine::Engine::RunFrame();
    // One unit away gives 99 * 0.05 = 4.95; the check makes sure there is a weight to lose.
    ASSERT_GT(WeightOf(magnet), 4);
    magnet.Object().Deactivate();
    EXPECT_EQ(WeightOf(magnet), 0) << "within the deactivation, before any frame";
    engine::Engine::RunFrame();
    EXPECT_EQ(WeightOf(magnet), 0);
    // The anchor and the magnet. Keeping the member means that indices held by other magnets stay
    // valid.
    EXPECT_EQ(rig->FollowedGroup()->MemberCount(), 2) << "it keeps its place in the group";
}

TEST_F(Magnets, ANearMagnetDominatesTheGroupAndAFarOneLeavesTheAnchorAlone) {
    MakeMagnet({6, 0, 0});
    MakeMagnet({200, 0, 0});
    engine::Engine::RunFrames(2);
    // The anchor weighs 1 at the origin, the near magnet (100 - 36) * 0.05 = 3.2 at x = 6.
    EXPECT_NEAR(GroupPosition().x, 6 * 3.2f / 4.2f, 1e-3f);
    // Now 56 units from the near magnet, beyond its range of 10, so both magnets weigh 0 and the
    // anchor, which moves with the character, decides alone.
    character->SetPosition({-50, 0, 0});
    engine::Engine::RunFrames(2);
    EXPECT_TRUE(engine::math::Approximately(GroupPosition(), anchor->Position()));
}

TEST_F(Magnets, WithoutACharacterMagnetsKeepTheirWeight) {
    CameraMagnet& magnet = MakeMagnet({0, 0, 0});
    engine::Engine::RunFrame();
    // Magnet and character share the origin, so this is the full 5, not a 0 that would hold
    // trivially.
    const float before = WeightOf(magnet);
    character->Object().Destroy();
    engine::Engine::RunFrames(3);
    EXPECT_EQ(WeightOf(magnet), before);
}

}  // namespace
