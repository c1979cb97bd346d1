/*
 * Runs bobbing objects frame by frame beside an endless ping-pong tween and compares local
 * heights. One test switches a bob in view off and on again. The other starts two bobs outside the
 * camera's view and brings one in by moving its holder, the other by moving the camera. The tween
 * moves an object of its own, so it keeps the time the bobs are measured against.
 */
#include "effects/FloatBob.h"

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace {

using engine::Vector3;

// Bobs checked against the tween that bobbed keys before: the same ease, legs and clock.
class FloatBobs : public ::testing::Test {
protected:
    void TearDown() override { engine::Engine::Reset(); }

    // Places the holder, not the visual, so world moves go through the parent and stay apart from
    // the local height the tests compare.
    static engine::Transform& Bob(const char* name, Vector3 at) {
        auto& holder = engine::SceneObject::Create(std::string(name) + " holder");
        holder.GetTransform().SetPosition(at);
        auto& visual = engine::SceneObject::Create(name, &holder.GetTransform());
        visual.Attach<FloatBob>();
        return visual.GetTransform();
    }

    // Bobs from 0.15 below 0 to 0.15 above and back, each leg 0.9 s.
    static engine::Tween Reference(engine::Transform& t) {
        // The low end has to be in place first: MoveAxis is given only the far end, 0.15, so a leg
        // covers 0.3 from where the object stands.
        t.SetLocalPosition({0, -0.15f, 0});
        return engine::Tweens::MoveAxis(t, engine::Axis::Y, 0.15f, 0.9f, engine::TransformSpace::Local)
            .WithEase(engine::Ease::SineInOut)
            .Looping(engine::Tween::kEndless, engine::LoopMode::PingPong);
    }

    engine::Transform& eye = []() -> engine::Transform& {
        auto& o = engine::SceneObject::Create("eye");
        o.GetTransform().SetPosition({0, 0, -40});
        o.Attach<engine::Camera>();
        return o.GetTransform();
    }();
    engine::Transform& expected = engine::SceneObject::Create("expected").GetTransform();
};

TEST_F(FloatBobs, InViewTheyMoveAsTheTweenDidAndTheirClockStopsWhileInactive) {
    engine::Transform& bob = Bob("bob", {0, 2, 0});
    engine::Tween reference = Reference(expected);
    for (int frame = 1; frame <= 400; ++frame) {
        // Both stop before frame 150 runs and go on before frame 200, so each misses the same 50
        // frames. Had the bob's clock run on while inactive, the heights would differ from frame
        // 200.
        if (frame == 150) {
            bob.Object().Deactivate();
            reference.Suspend();
        }
        if (frame == 200) {
            bob.Object().Activate();
            reference.Resume();
        }
        engine::Engine::RunFrame();
        if (frame >= 150 && frame < 200) continue;
        ASSERT_NEAR(bob.LocalPosition().y, expected.LocalPosition().y, 1e-4f) << "frame " << frame;
        ASSERT_EQ(bob.LocalPosition().x, 0);
    }
}

TEST_F(FloatBobs, OutOfViewTheyStayAndShowTheirClocksPlaceWhenSeen) {
    engine::Transform& carried = Bob("carried", {100, 0, 0});
    engine::Transform& passed = Bob("passed", {-100, 0, 0});
    Reference(expected);
    const float restingAt = carried.LocalPosition().y;
    for (int frame = 0; frame < 40; ++frame) engine::Engine::RunFrame();
    EXPECT_EQ(carried.LocalPosition().y, restingAt);
    EXPECT_EQ(passed.LocalPosition().y, restingAt);

    carried.Parent()->SetPosition({10, 0, 0});
    for (int frame = 0; frame < 40; ++frame) {
        engine::Engine::RunFrame();
        ASSERT_NEAR(carried.LocalPosition().y, expected.LocalPosition().y, 1e-4f) << "carried into view";
    }
    EXPECT_EQ(passed.LocalPosition().y, restingAt);
    const float leftAt = carried.LocalPosition().y;
    // The eye now faces `passed`, unseen for 80 frames by then, and leaves `carried` at x 10, 110
    // units to the side.
    eye.SetPosition({-100, 0, -40});
    for (int frame = 0; frame < 40; ++frame) {
        engine::Engine::RunFrame();
        ASSERT_NEAR(passed.LocalPosition().y, expected.LocalPosition().y, 1e-4f) << "the camera came";
    }
    EXPECT_EQ(carried.LocalPosition().y, leftAt) << "left behind";
}

}  // namespace
