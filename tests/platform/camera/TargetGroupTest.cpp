/*
 * Checks how a group places itself among weighted members. Tests add members and set weights, run
 * a frame, and then read the group's position, which is expected to follow from the members as
 * they stand at that frame. The fixture makes a new group for each test and resets the engine
 * afterwards.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/camera/TargetGroup.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"

using engine::SceneObject;
using engine::TargetGroup;
using engine::Transform;
using engine::Vector3;

namespace {

class Group : public ::testing::Test {
protected:
    void TearDown() override { engine::Engine::Reset(); }
    static Transform& Point(Vector3 position) {
        auto& object = SceneObject::Create("point");
        object.GetTransform().SetPosition(position);
        return object.GetTransform();
    }
    TargetGroup& group = SceneObject::Create("Camera Target Group").Attach<TargetGroup>();
    Vector3 Position() const { return group.GetTransform().Position(); }
};

// The weights that count are 1 and 3, so x is (0 * 1 + 10 * 3) / 4 = 7.5.
TEST_F(Group, PositionIsTheWeightedAverageOfMembersThatWeighMoreThanZero) {
    group.AddMember(Point({0, 0, 0}), 1, 0);
    group.AddMember(Point({10, 0, 0}), 3, 0);
    group.AddMember(Point({-50, 50, 0}), -2, 0);  // negative: left out, not subtracted
    group.AddMember(Point({99, 99, 0}), 0, 0);
    engine::Engine::RunFrame();
    EXPECT_TRUE(engine::math::Approximately(Position(), {7.5f, 0, 0}));
}

TEST_F(Group, WhenNothingWeighsTheGroupStaysWhereItWas) {
    Transform& a = Point({4, 2, 0});
    group.AddMember(a, 1, 0);
    engine::Engine::RunFrame();
    group.SetMemberWeight(0, 0);
    // The only member now weighs zero, so there is no total to divide by; moving it shows that the
    // group no longer follows.
    a.SetPosition({40, 20, 0});
    engine::Engine::RunFrame();
    EXPECT_TRUE(engine::math::Approximately(Position(), {4, 2, 0}));
}

TEST_F(Group, AMemberWhoseObjectIsGoneNoLongerCounts) {
    group.AddMember(Point({0, 0, 0}), 1, 0);
    Transform& doomed = Point({100, 0, 0});
    group.AddMember(doomed, 1, 0);
    doomed.Object().Destroy();
    // Had the destroyed member still counted, the average would be x = 50.
    engine::Engine::RunFrame();
    engine::Engine::RunFrame();
    EXPECT_TRUE(engine::math::Approximately(Position(), {0, 0, 0}));
    EXPECT_EQ(group.MemberCount(), 2) << "members keep their indices";
}

TEST_F(Group, IndicesAreFoundByTransformAndOutOfRangeWritesAreIgnored) {
    Transform& a = Point({1, 0, 0});
    Transform& b = Point({2, 0, 0});
    group.AddMember(a, 1, 0.5f);
    group.AddMember(b, 2, 0);
    EXPECT_EQ(group.MemberIndex(a), 0);
    EXPECT_EQ(group.MemberIndex(b), 1);
    // This transform is made on the spot and was not added to the group.
    EXPECT_EQ(group.MemberIndex(Point({})), -1);
    EXPECT_EQ(group.MemberRadius(0), 0.5f);
    // With two members the valid indices are 0 and 1, so 2 is just past the end and -1 just before
    // the start.
    group.SetMemberWeight(2, 9);
    group.SetMemberWeight(-1, 9);
    EXPECT_EQ(group.MemberWeight(0), 1);
    EXPECT_EQ(group.MemberWeight(1), 2);
}

TEST_F(Group, AWeightThatIsNotANumberIsLoggedOnceAndCountsAsZero) {
    group.AddMember(Point({0, 0, 0}), 1, 0);
    group.AddMember(Point({10, 0, 0}), 1, 0);
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) group.SetMemberWeight(1, std::numeric_limits<float>::quiet_NaN());
    // A NaN weight in the sum would turn the whole position into NaN. Counted as zero it leaves
    // just the member at the origin, where the old weight of 1 would give x = 5.
    engine::Engine::RunFrame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(group.MemberWeight(1), 0);
    EXPECT_TRUE(engine::math::Approximately(Position(), {0, 0, 0}));
}

}  // namespace
