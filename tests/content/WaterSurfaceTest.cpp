/*
 * Spawns ground pieces and checks the highlights that water draws along its top edge: a thin still
 * line and short glints that travel along it. The tests take their water from Pool(), run frames,
 * and read the highlight sprites back as world extents through Of(). Content is registered before
 * each test and the engine is reset after it, so each test spawns its own pieces.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/Content.h"
#include "objects/WaterSurface.h"
#include "platform/assets/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "pool/ReusableObject.h"
#include "stage/TransformData.h"

namespace {

class WaterSurfaces : public ::testing::Test {
protected:
    void SetUp() override { content::RegisterContent(); }
    void TearDown() override { engine::Engine::Reset(); }

    // A pool 20 units wide and 2 deep whose top is at y = 0.
    WaterSurface& Pool() {
        engine::SceneObject* water = engine::Assets::Spawn("Ground Water");
        EXPECT_NE(water, nullptr);
        // Centre (10, -1) and scale (20, 2) put the block between x = 0 and 20 and between y = -2
        // and 0, the edges that the first test compares with.
        water->Find<ReusableObject>()->Reuse(stage::TransformData({10, -1, 0}, {}, {20, 2, 1}));
        auto* surface = water->Find<WaterSurface>();
        EXPECT_NE(surface, nullptr);
        return *surface;
    }
};

// World extent of a highlight: left, right, bottom and top.
struct Extent {
    float left, right, bottom, top;
};
Extent Of(const engine::SpriteRenderer& sprite) {
    const engine::Vector3 at = sprite.GetTransform().Position();
    // Scale is taken as size, so a sprite at x = 5 with a scale of 2 reaches from 4 to 6.
    const engine::Vector3 size = sprite.GetTransform().LossyScale();
    return {at.x - size.x / 2, at.x + size.x / 2, at.y - size.y / 2, at.y + size.y / 2};
}

TEST_F(WaterSurfaces, ALineSpansTheTopAndGlintsRunAlongItInsideTheWater) {
    WaterSurface& surface = Pool();
    engine::Engine::RunFrame();
    const Extent line = Of(*surface.line);
    EXPECT_NEAR(line.left, 0, 1e-3f);
    EXPECT_NEAR(line.right, 20, 1e-3f);
    EXPECT_NEAR(line.top, 0, 1e-3f) << "along the top";
    EXPECT_NEAR(line.top - line.bottom, surface.thickness, 1e-3f) << "as thin as set, however deep the block";

    std::vector<float> seen;
    for (int frame = 0; frame < 1800; ++frame) {  // thirty seconds: every glint wraps at least once
        engine::Engine::RunFrame();
        for (const auto& glint : surface.glints) {
            const Extent g = Of(*glint);
            EXPECT_GE(g.left, -1e-3f) << frame;
            EXPECT_LE(g.right, 20 + 1e-3f) << frame;
            EXPECT_NEAR(g.top, 0, 1e-3f) << frame;
            EXPECT_LE(g.right - g.left, surface.glintLength + 1e-3f) << frame;
        }
        // One sample every 120 frames gives 15 positions of the first glint, from frame 0 to frame
        // 1680.
        if (frame % 120 == 0) seen.push_back(surface.glints[0]->GetTransform().Position().x);
    }
    int wraps = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_NE(seen[i], seen[i - 1]) << "the glint moves";
        // A sample lower than the one before means the glint has started again from the left.
        // Exactly one drop in 14 comparisons fixes the direction too: a glint moving left would
        // drop nearly every time.
        wraps += seen[i] < seen[i - 1];
    }
    EXPECT_EQ(wraps, 1) << "along one way, coming round again from the near end";
}

TEST_F(WaterSurfaces, WaterUnderMoreWaterShowsNoSurfaceUntilItIsOpenAgain) {
    WaterSurface& surface = Pool();
    auto* piece = surface.Object().Find<ReusableObject>();
    stage::OptionValue covered;
    covered.boolOption = true;
    piece->SetOptionValue(covered);
    engine::Engine::RunFrame();
    EXPECT_FALSE(surface.line->IsEnabled());
    for (const auto& glint : surface.glints) EXPECT_FALSE(glint->IsEnabled());
    // A default option value takes the cover away from the same piece, which must then show its
    // highlights without being spawned again.
    piece->SetOptionValue({});
    engine::Engine::RunFrame();
    EXPECT_TRUE(surface.line->IsEnabled());
    for (const auto& glint : surface.glints) EXPECT_TRUE(glint->IsEnabled());
}

TEST_F(WaterSurfaces, OnlyWaterHasASurface) {
    for (const char* address : {"Ground", "Ground Ice", "Ground Grass", "Trigger Ground"}) {
        engine::SceneObject* ground = engine::Assets::Spawn(address);
        ASSERT_NE(ground, nullptr) << address;
        EXPECT_EQ(ground->Find<WaterSurface>(), nullptr) << address;
    }
}

}  // namespace
