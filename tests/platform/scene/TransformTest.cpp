/*
 * Checks how transforms combine through a parent, what reparenting keeps, and who hears of a
 * change. The fixture makes two unparented objects per test, and the tests link them as needed and
 * compare world and local values with a tolerance. A last test covers Euler angles and the order
 * in which their turns apply.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_TRUE(math::Approximately(actual, expected))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

class Transforms : public ::testing::Test {
protected:
    void TearDown() override { Engine::Reset(); }
    // Both references point into objects owned by the scene, so they are good only until the reset
    // in TearDown.
    Transform& parent = SceneObject::Create("parent").GetTransform();
    Transform& child = SceneObject::Create("child").GetTransform();
};

TEST_F(Transforms, WorldPlacementComposesThroughTheParent) {
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 0, 90));
    parent.SetLocalScale({2, 2, 2});
    child.SetParent(&parent, false);
    child.SetLocalPosition({1, 0, 0});
    // Scale, then rotate, then move: (1, 0, 0) becomes (2, 0, 0), a quarter turn about z makes it
    // (0, 2, 0), and the parent's position gives (10, 2, 0).
    ExpectNear(child.Position(), {10, 2, 0});
    EXPECT_NEAR(child.EulerAngles().z, 90, 1e-3);
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {1, 0, 0});
}

TEST_F(Transforms, ReparentingKeepsEitherTheWorldOrTheLocalPlacement) {
    parent.SetPosition({5, 5, 0});
    child.SetPosition({1, 1, 0});
    child.SetParent(&parent, true);
    ExpectNear(child.Position(), {1, 1, 0});
    // Keeping the world place means the local one absorbs the parent's: 1 - 5 = -4 on x and y.
    ExpectNear(child.LocalPosition(), {-4, -4, 0});
    child.SetParent(nullptr, false);
    // Passing false keeps the local (-4, -4, 0), which without a parent is the world position.
    ExpectNear(child.Position(), {-4, -4, 0});
}

TEST_F(Transforms, MovingAParentMovesTheChildAndItsChangeSerial) {
    child.SetParent(&parent, false);
    const auto before = child.ChangeSerial();
    parent.SetPosition({0, 3, 0});
    // Only a difference matters; nothing is assumed about how far the serial moves.
    EXPECT_NE(child.ChangeSerial(), before);
    ExpectNear(child.Position(), {0, 3, 0});
}

class CountingWatch : public TransformWatch {
public:
    void TransformChanged() override { ++told; }
    int told = 0;
};

TEST_F(Transforms, WatchesAreToldOfEveryChangeAboveThemAndOfLayersUntilRemoved) {
    child.SetParent(&parent, false);
    CountingWatch first, second, third;
    child.AddWatch(first);
    child.AddWatch(second);
    child.AddWatch(third);
    child.SetLocalPosition({1, 0, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 0, 30));
    parent.SetLocalScale({2, 2, 2});
    child.Object().SetLayer(3);
    child.Object().SetLayer(3);  // no change
    // One call each for the child's position, the parent's rotation, the parent's scale and the
    // first SetLayer(3); the repeated layer adds none.
    EXPECT_EQ(first.told, 4);
    EXPECT_EQ(third.told, 4);
    parent.Object().SetLayer(4);  // the parent's layer is not the child's
    EXPECT_EQ(first.told, 4);

    child.RemoveWatch(second);  // from the middle of the list
    child.SetParent(nullptr);
    // Detaching counts as a change too. The watches on either side of the removed one must both
    // still be told.
    EXPECT_EQ(first.told, 5);
    EXPECT_EQ(second.told, 4);
    EXPECT_EQ(third.told, 5);
    child.RemoveWatch(third);
    child.RemoveWatch(first);
    child.SetLocalPosition({2, 0, 0});
    EXPECT_EQ(first.told, 5);
    EXPECT_EQ(third.told, 5);
}

TEST_F(Transforms, ACycleIsRefused) {
    LogCapture capture;
    child.SetParent(&parent, false);
    parent.SetParent(&child);
    // The refused call leaves the parent at the root, with the earlier link to its child as the
    // only one.
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "own descendant"));
}

TEST(Quaternions, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {0, 0, 90}, {30, 45, 60}, {0, 180, 0}, {350, 10, 200}, {89, 0, 0}};
    for (Vector3 e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        // Compares rotations, not angles, since different Euler triples can describe the same
        // rotation.
        const Quaternion back = Quaternion::Euler(q.EulerAngles());
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    // z then x then y about the fixed axes
    const Vector3 v = Quaternion::Euler(90, 90, 0) * Vector3{0, 0, 1};
    // The x turn takes (0, 0, 1) to (0, -1, 0), which lies on the y axis, so the y turn leaves it.
    // With y first the result would be (1, 0, 0).
    ExpectNear(v, {0, -1, 0});
}

}  // namespace
