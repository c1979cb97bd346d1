/*
 * Checks the ground templates that levels are built from: their tag, layer and components, how a
 * placement sizes their box, and how the covered option changes their look. Each test registers
 * the content, spawns blocks by address and places or configures them through their reusable
 * component. Results are read from the components or from rays cast into the physics world.
 */
#include <gtest/gtest.h>

#include <array>

#include "pool/ReusableObject.h"
#include "content/Content.h"
#include "platform/assets/Assets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayHit.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Layers.h"

namespace {

class GroundTemplates : public ::testing::Test {
protected:
    void SetUp() override { content::RegisterContent(); }
    // Clears the spawned blocks, so that a ray in one test cannot hit the ground of another.
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(GroundTemplates, EverySurfaceIsAUnitBoxOnTheDefaultLayerTaggedWithItsSurface) {
    const struct {
        const char* address;
        const char* tag;
        bool trigger;
    } cases[] = {
        {"Ground", "Untagged", false},         {"Ground Grass", "Grass", false},
        {"Ground Snow", "Snow", false},         {"Ground Metal", "Metal", false},
        {"Ground Hard Metal", "Hard Metal", false}, {"Ground Ice", "Ice", false},
        {"Ground Brick", "Brick", false},       {"Ground Water", "Water", false},
        {"Trigger Ground", "Untagged", true},
    };
    for (const auto& c : cases) {
        engine::SceneObject* ground = engine::Assets::Spawn(c.address);
        ASSERT_NE(ground, nullptr) << c.address;
        EXPECT_EQ(ground->Tag(), c.tag) << c.address;
        // The index is looked up by the layer's name, so the test does not depend on the order of
        // the layers.
        EXPECT_EQ(ground->Layer(), engine::Layers::IndexOf("Default")) << c.address;
        auto* box = ground->Find<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << c.address;
        EXPECT_EQ(box->IsTrigger(), c.trigger) << c.address;
        EXPECT_NE(ground->Find<engine::SpriteRenderer>(), nullptr) << c.address;
        EXPECT_NE(ground->Find<ReusableObject>(), nullptr) << c.address;
    }
}

TEST_F(GroundTemplates, APlacementScalesTheBoxAboutItsCentre) {
    engine::SceneObject* ground = engine::Assets::Spawn("Ground");
    ASSERT_NE(ground, nullptr);
    // Scaling about the centre puts the box from 10 - 10 = 0 to 10 + 10 = 20 in x, and from -1 to
    // 0 in y.
    ground->Find<ReusableObject>()->Reuse(stage::TransformData({10, -0.5f, 0}, {}, {20, 1, 1}));
    // A frame is run so that the physics world has the new placement before rays are cast.
    engine::Engine::RunFrame(0.02);
    std::array<engine::RayHit, 1> hit;
    for (float x : {0.5f, 10.0f, 19.5f}) {
        // The ray starts at y = 2 and reaches down to -3, well past the top at 0. The sample
        // points lie half a unit inside either end, and the one after the loop half a unit
        // outside. The inverted zero mask takes in every layer.
        ASSERT_EQ(engine::PhysicsWorld::Raycast({x, 2, 0}, {0, -1, 0}, 5, hit, ~engine::LayerMask{0}), 1) << x;
        EXPECT_NEAR(hit[0].point.y, 0.0f, 1e-3f) << "the top is at y = 0";
    }
    EXPECT_EQ(engine::PhysicsWorld::Raycast({20.5f, 2, 0}, {0, -1, 0}, 5, hit, ~engine::LayerMask{0}), 0);
}

}  // namespace

namespace {

TEST_F(GroundTemplates, ACoveredBlockHidesItsLitTopAndAReusedOneShowsItAgain) {
    engine::SceneObject* block = engine::Assets::Spawn("Ground");
    auto* piece = block->Find<ReusableObject>();
    // Kept as a copy, because the sprite's own style is about to change.
    const engine::ShapeStyle open = block->Find<engine::SpriteRenderer>()->Style();
    stage::OptionValue covered;
    covered.boolOption = true;
    piece->SetOptionValue(covered);
    const engine::ShapeStyle under = block->Find<engine::SpriteRenderer>()->Style();
    EXPECT_EQ(under.top, under.bottom) << "one colour throughout";
    EXPECT_TRUE(piece->GetOptionValue().boolOption);
    // Default options have the covered flag off, as for a block taken from the pool for an open
    // place. The look must follow the flag both ways, or a reused block would stay dark.
    piece->SetOptionValue({});
    EXPECT_EQ(block->Find<engine::SpriteRenderer>()->Style().top, open.top) << "a pooled block is lit again";
}

}  // namespace
