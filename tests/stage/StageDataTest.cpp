/*
 * Checks the stage data as plain values, and then how it and a position watcher work with scene
 * objects. The value tests build a level and compare copies with ==. The scene tests create
 * objects, move their transforms and, for the position watcher, step engine frames, so their
 * fixture resets the engine after each test.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "stage/ResetPosition.h"
#include "stage/StageData.h"
#include "stage/TransformData.h"

using namespace engine;
using stage::StageData;

namespace {

// Fills the nested lists too, so that a copy sharing them with its source would be noticed.
StageData SmallLevel() {
    StageData level;
    level.assetName = "Level0";
    level.data.playerData = {true, {1, 2, 0}};
    level.data.objectDatas.push_back({AssetReference{"Key"}, {stage::TransformData{}}, {stage::OptionValue{}}});
    level.data.cameraConfinerBound = {{0, 0}, {10, 0}, {10, 5}};
    level.data.cutscene = AssetReference{"Cutscene"};
    return level;
}

TEST(StageData, ChangingACopyLeavesTheLevelAsItWas) {
    const StageData level = SmallLevel();
    // Taken before the copy is changed; it is the yardstick for the level afterwards.
    const StageData untouched = level;

    stage::StageDataCopy copy = level.GetCopy();
    EXPECT_EQ(copy, level.data);
    copy.playerData.position.x = 99;
    copy.objectDatas[0].tDatas[0].position.y = 7;
    copy.objectDatas.emplace_back();
    copy.cameraConfinerBound.clear();
    copy.backgroundSceneName = "Main Background";
    copy.cutscene = {};

    EXPECT_EQ(level, untouched);
    EXPECT_EQ(level.GetCopy(), level.data) << "a later copy is not disturbed by an earlier one";
}

TEST(StageData, ChaptersOneToFourHaveTitlesAndOthersNone) {
    const struct {
        int chapter;
        const char* title;
    } cases[] = {{1, "Ruins Of Firefly"}, {2, "Blue Echo Cave"}, {3, "Grey Birch Forest"}, {4, "Old Clock Tower"},
                 {0, "No Named"},         {5, "No Named"},       {-1, "No Named"}};
    for (const auto& c : cases) EXPECT_EQ(StageData::ChapterToName(c.chapter), c.title) << c.chapter;
}

class StageSceneTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::Reset(); }
};

TEST_F(StageSceneTest, PlacementOfAChildHoldsWorldPositionAndRotationButLocalScale) {
    auto& parent = SceneObject::Create("Parent");
    parent.GetTransform().SetPosition({1, 2, 0});
    parent.GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = SceneObject::Create("Child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});
    child.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 45));
    child.GetTransform().SetLocalScale({3, 4, 5});

    const stage::TransformData placement(child.GetTransform());
    // The parent's scale makes the child's (1, 0, 0) into (2, 0, 0), its quarter turn makes that
    // (0, 2, 0), and its position (1, 2, 0) brings it to (1, 4, 0).
    EXPECT_TRUE(math::Approximately(placement.position, {1, 4, 0}));
    EXPECT_NEAR(Quaternion::Angle(placement.rotation, Quaternion::Euler(0, 0, 135)), 0, 1e-3);
    // The child's own scale; in the world it would be doubled to (6, 8, 10).
    EXPECT_EQ(placement.scale, (Vector3{3, 4, 5}));
}

TEST_F(StageSceneTest, ResetPositionReturnsAnObjectOnceItStraysItsDistance) {
    const struct {
        std::optional<float> distanceToReset;  // none: the default
        Vector3 moveBy;
        // By default an object goes back at exactly 5 units and stays at 4.99. The distance is the
        // straight line: moving (3, 4, 0) gives 5 and counts, though neither axis alone reaches
        // it.
        bool returned;
    } cases[] = {
        {std::nullopt, {5, 0, 0}, true},
        {std::nullopt, {0, -4.99f, 0}, false},
        {std::nullopt, {3, 4, 0}, true},
        {2, {0, 0, 2.5f}, true},
        {2, {1.9f, 0, 0}, false},
    };
    for (const auto& c : cases) {
        auto& object = SceneObject::Create("Crate");
        auto& reset = object.Attach<stage::ResetPosition>();
        if (c.distanceToReset) reset.distanceToReset = *c.distanceToReset;
        const Vector3 start{2, 3, 0};
        object.GetTransform().SetPosition(start);  // before its first frame: this is where it starts
        // The first frame records the start, so a move made before it would shift the start
        // itself.
        Engine::RunFrame();
        EXPECT_EQ(reset.startPosition, start);

        object.GetTransform().SetPosition(start + c.moveBy);
        Engine::RunFrame();
        EXPECT_EQ(object.GetTransform().Position(), c.returned ? start : start + c.moveBy)
            << c.moveBy.x << " " << c.moveBy.y << " " << c.moveBy.z;
        object.Destroy();
    }
}

}  // namespace
