/*
 * Checks how the heroine rides a moving box: she is carried while it is unused, runs across it
 * once it is used, and leaves it by jumping. Slider moves the kinematic box in each physics step,
 * and MovingBox on the same object is what she recognises as her ride.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "objects/MovingBox.h"
#include "platform/animation/Animator.h"
#include "platform/core/NameId.h"

namespace {

// Slides its kinematic box along x by a fixed amount each step while it runs.
class Slider : public engine::Component {
public:
    explicit Slider(float perStep) : perStep_(perStep) {}
    void OnPhysicsStep() override {
        auto* body = Object().Find<engine::RigidBody>();
        // At 0 the body gets no move at all, which is how a test halts the box.
        if (perStep_ != 0) body->MoveTo(body->Position() + engine::Vector3{perStep_, 0, 0});
    }
    float perStep_;
};

class RidingTest : public testsupport::PlayerTest {
protected:
    MovingBox& Box(float perStep, bool used) {
        auto& o = engine::SceneObject::Create("Moving Box");
        // One unit high and centred at -0.5, the box has its top at y 0 and reaches from x -3 to
        // 3.
        o.GetTransform().SetPosition({0, -0.5f, 0});
        o.Attach<engine::RigidBody>().SetKinematic(true);
        o.Attach<engine::BoxCollider>().SetSize({6, 1, 1});
        // Kept so that a test can change the box's speed while it runs.
        slider = &o.Attach<Slider>(perStep);
        auto& box = o.Attach<MovingBox>();
        box.SetIsUsed(used);
        return box;
    }
    [[nodiscard]] bool Balancing() const { return character->Animator()->GetBool(engine::NameId("LoseBalance")); }

    Slider* slider = nullptr;
};

TEST_F(RidingTest, SheStandsOnAMovingBoxAndIsCarriedByIt) {
    MovingBox& box = Box(0.05f, false);
    Spawn({0, 0.1f, 0});
    Steps(3);
    ASSERT_EQ(character->CurrentMovingBox(), &box);
    EXPECT_TRUE(Balancing());
    const float boxStart = box.GetTransform().Position().x;
    const float start = Feet().x;
    Steps(20);
    // In 20 steps the box goes 20 * 0.05 = 1 unit, and the tolerance leaves room for one step of
    // lag. Running by herself at 10 she would cover about 4.
    EXPECT_NEAR(Feet().x - start, box.GetTransform().Position().x - boxStart, 0.06f) << "carried, a step behind";
    EXPECT_GT(Feet().x - start, 0.9f);

    slider->perStep_ = 0;  // the box halts but is not used up: she keeps standing on it
    Steps(3);
    const float halted = Feet().x;
    Steps(10);
    EXPECT_NEAR(Feet().x, halted, 1e-3);
    EXPECT_EQ(character->CurrentMovingBox(), &box);
}

TEST_F(RidingTest, AStoppedBoxIsRunAcrossLikeGround) {
    Box(0, true);
    Spawn({0, 0.1f, 0});
    // Few enough steps to keep her on the box: at about 0.2 a step she covers 2 of the 3 units to
    // its edge.
    Steps(10);
    EXPECT_TRUE(character->IsGrounded());
    EXPECT_EQ(character->CurrentMovingBox(), nullptr);
    EXPECT_FALSE(Balancing());
    EXPECT_GT(character->Rigidbody()->Velocity().x, 5);
}

TEST_F(RidingTest, JumpingOffLeavesTheBox) {
    Box(0.05f, false);
    Spawn({0, 0.1f, 0});
    Steps(3);
    character->Jump();
    Steps(2);
    // 10 + 0.05; the tolerance is tight enough to notice if the box's share were missing.
    EXPECT_NEAR(character->Rigidbody()->Velocity().x, 10.05f, 1e-3) << "her speed and the box's step";
    StepUntil([&] { return character->CurrentMovingBox() == nullptr; }, 100);  // once the rise ends
    EXPECT_FALSE(Balancing());
}

}  // namespace
