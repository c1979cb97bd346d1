/*
 * Checks that one controller on a ragdoll's root switches the rigid bodies below it to kinematic
 * and back.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "player/PhysicsController.h"

namespace {

class PlayerPartsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(PlayerPartsTest, ThePhysicsControllerTurnsEveryBodyBelowItKinematic) {
    auto& root = engine::SceneObject::Create("Ragdoll");
    // The root stays inactive until both parts and the controller are in place, so the controller
    // first becomes active with the two bodies already below it. The count of 2 checks that it
    // found them.
    root.Deactivate();
    engine::RigidBody* bodies[2];
    for (engine::RigidBody*& body : bodies) {
        auto& part = engine::SceneObject::Create("Part", &root.GetTransform());
        body = &part.Attach<engine::RigidBody>();
        part.Attach<engine::BoxCollider>();
    }
    auto& controller = root.Attach<PhysicsController>();
    root.Activate();
    EXPECT_EQ(controller.Children().size(), 2u);
    controller.SetKinematic(true);
    EXPECT_TRUE(bodies[0]->IsKinematic());
    EXPECT_TRUE(bodies[1]->IsKinematic());
    controller.SetKinematic(false);
    EXPECT_FALSE(bodies[1]->IsKinematic());
}

}  // namespace
