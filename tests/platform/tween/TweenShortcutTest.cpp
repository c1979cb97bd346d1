/*
 * Checks the ready-made tweens for placement, scale, rotation, alpha and volume on real scene
 * objects. The fixture offers a child under a displaced parent, and the tests tween one or both,
 * advance time and compare local or world values. Tweens bound to an object or tied to a component
 * must end when that target is destroyed, without running their done callback or touching it
 * again.
 */
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/TweenTest.h"

using engine::Axis;
using engine::Color;
using engine::Ease;
using engine::Engine;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::TransformSpace;
using engine::Transform;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;
using testsupport::TweenTest;

namespace {

// A child under a parent moved to (10, 0, 0), so world and local placements differ.
class TweenShortcuts : public TweenTest {
protected:
    // The order of these three members matters: the child needs the parent's transform, and t
    // refers to the child's.
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& child = SceneObject::Create("child", &parent.GetTransform());
    Transform& t = child.GetTransform();

    void SetUp() override { parent.GetTransform().SetPosition({10, 0, 0}); }
};

// Compares whole rotations and not Euler angles, since different angles can describe the same
// rotation, such as 240 and 600 degrees.
float AngleTo(Quaternion q, Vector3 euler) { return Quaternion::Angle(q, Quaternion::Euler(euler)); }

TEST_F(TweenShortcuts, MoveInWorldOrLocalSpaceAndAlongOneAxis) {
    Tweens::Move(t, {1, 2, 0}, 1, TransformSpace::Local).WithEase(Ease::Linear);
    Tweens::MoveAxis(parent.GetTransform(), Axis::Y, 4, 1).WithEase(Ease::Linear);
    RunSeconds(1);
    EXPECT_TRUE(engine::math::Approximately(t.LocalPosition(), {1, 2, 0}));
    // The parent has moved to (10, 4, 0) meanwhile, and the local (1, 2, 0) adds up to (11, 6, 0).
    // The next tween starts from this world position and is at half of it after half a second.
    EXPECT_TRUE(engine::math::Approximately(t.Position(), {11, 6, 0}));
    Tweens::Move(t, {0, 0, 0}, 1).WithEase(Ease::Linear);
    RunSeconds(0.5);
    EXPECT_TRUE(engine::math::Approximately(t.Position(), {5.5f, 3, 0}));
}

TEST_F(TweenShortcuts, ScaleAllAxesOrOne) {
    // No ease is set, so the checks fall on the ends of the legs, where the curve makes no
    // difference.
    Tweens::Scale(t, 1.8f, 0.5f).Looping(2, engine::LoopMode::PingPong);
    Tweens::ScaleAxis(parent.GetTransform(), Axis::Y, 0.25f, 0.2f);
    RunSeconds(0.5);
    EXPECT_TRUE(engine::math::Approximately(t.LocalScale(), {1.8f, 1.8f, 1.8f}));
    EXPECT_TRUE(engine::math::Approximately(parent.GetTransform().LocalScale(), {1, 0.25f, 1}));
    RunSeconds(0.5);
    EXPECT_TRUE(engine::math::Approximately(t.LocalScale(), Vector3::One()));
}

TEST_F(TweenShortcuts, RotateToTakesTheShortWayRound) {
    t.SetEulerAngles({0, 0, 350});
    // From 350 to 10 degrees is 20 degrees through zero; the long way would stand at 180 halfway.
    Tweens::RotateTo(t, Vector3{0, 0, 10}, 1).WithEase(Ease::Linear);
    RunSeconds(0.5);
    EXPECT_LT(AngleTo(t.Rotation(), {0, 0, 0}), 0.1f);
    RunSeconds(0.5);
    EXPECT_LT(AngleTo(t.Rotation(), {0, 0, 10}), 0.1f);
}

TEST_F(TweenShortcuts, RotateBySpinsPastAFullTurnInLocalSpace) {
    parent.GetTransform().SetEulerAngles({0, 0, 30});
    // 1200 degrees in 2 s passes 600 after one second, which equals 240, and ends at 1200 - 1080 =
    // 120. The parent's 30 degrees add to that in world space, giving 150.
    Tweens::RotateBy(t, {0, 0, 1200}, 2, TransformSpace::Local).WithEase(Ease::Linear);
    RunSeconds(1);
    EXPECT_LT(AngleTo(t.LocalRotation(), {0, 0, 240}), 0.1f) << "600 degrees in, not the short way to 120";
    RunSeconds(1);
    EXPECT_LT(AngleTo(t.LocalRotation(), {0, 0, 120}), 0.1f);
    EXPECT_LT(AngleTo(t.Rotation(), {0, 0, 150}), 0.1f);
}

TEST_F(TweenShortcuts, TweenOfADestroyedObjectStopsSilently) {
    // Kept, so reaching its end would leave the handle alive; a dead handle here can come only
    // from the destroyed object.
    Tween move = Tweens::Move(t, {5, 0, 0}, 1).WhenDone(Note("done")).KeepWhenDone();
    RunSeconds(0.5);
    child.Destroy();
    RunSeconds(1);
    EXPECT_FALSE(move.IsAlive());
    EXPECT_TRUE(journal.empty());
}

struct Tint : engine::Component {
    Color colour = Color::White();
};

TEST_F(TweenShortcuts, TiedGetterSetterTweenStopsWithItsComponent) {
    Tint& tint = child.Attach<Tint>();
    Tint* raw = &tint;
    Tween fade = Tweens::Fade([raw] { return raw->colour; }, [raw](Color c) { raw->colour = c; }, 0, 1)
                     .WithEase(Ease::Linear)
                     .TieTo(Ref<Tint>(tint));
    RunSeconds(0.5);
    tint.colour.r = 0.25f;  // someone else tints it meanwhile
    RunSeconds(0.25);
    EXPECT_NEAR(tint.colour.a, 0.25f, 1e-3);
    EXPECT_FLOAT_EQ(tint.colour.r, 0.25f) << "a fade touches the alpha only";
    tint.Destroy();
    RunSeconds(0.5);
    EXPECT_FALSE(fade.IsAlive());
}

TEST_F(TweenShortcuts, VolumeFadesFromTheGivenLevel) {
    // There is no getter, so the start level comes from the argument. The odd initial value shows
    // that the tween does not depend on what was there before: 0.5 to 1 gives 0.75 at half time.
    float volume = -1;
    Tweens::Volume([&](float x) { volume = x; }, 0.5f, 1, 1).WithEase(Ease::Linear);
    RunSeconds(0.5);
    EXPECT_NEAR(volume, 0.75f, 1e-3);
}

}  // namespace
