/*
 * Plays a chapter whose first level has inverted-world pieces and whose second has just the mask,
 * then raises the world's open and close events in the second. The pieces left in their pools must
 * ignore both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/templates/NegativeMapTemplates.h"
#include "negative_map/NegativeMapMask.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "stage/StageFixture.h"

namespace {

using testsupport::LevelText;

// Copies of the inverted world left asleep in their pools by the next level stay asleep however
// the world opens and closes there.
class NegativeMapPoolTest : public testsupport::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        content::RegisterNegativeMapTemplates();
    }
    // Copies hang below a pool object named after the address, itself a child of the inverted
    // world's folder. Without such a pool the result is empty.
    [[nodiscard]] std::vector<engine::SceneObject*> CopiesOf(const std::string& address) const {
        std::vector<engine::SceneObject*> copies;
        for (engine::Transform* pool : manager->NegativeMapFolder()->Children()) {
            if (pool->Object().Name() != address + "_GlobalPool") continue;
            for (engine::Transform* copy : pool->Children()) copies.push_back(&copy->Object());
        }
        return copies;
    }
};

TEST_F(NegativeMapPoolTest, PiecesAsleepInThePoolNeverWakeWithTheWorld) {
    const char* pieces[] = {"Negative Map Entrance", "Negative Map Exit", "Negative Map Block", "Negative Map Key",
                            "Negative Map Rotator Left 90"};
    LevelText first;
    for (const char* piece : pieces) first.With(piece, {5});
    WriteChapter(1, {first.With("Negative Map Mask", {0}), LevelText().With("Negative Map Mask", {0})});
    Start(1, 0);
    UntilLoaded();
    Seconds(2.1);
    manager->Clear();
    Frames(stage::StageManager::kClearBeatFrames + 2);
    Seconds(1.5);  // the cover, then the next level from the pools
    // Levels count from 0 here, so 1 is the second level, the one without pieces.
    ASSERT_EQ(manager->StageLevel(), 1);
    Frames(8);
    // Both directions are needed: the entrance would wake on closing, the other pieces on opening.
    // Raising the event directly reaches its listeners without a mask having to play the change.
    for (const bool open : {true, false}) {
        NegativeMapMask::OnActive().Raise(open);
        for (const char* piece : pieces) {
            // Without this check an empty pool would let the loop below pass with nothing tested.
            ASSERT_FALSE(CopiesOf(piece).empty()) << piece;
            for (const engine::SceneObject* copy : CopiesOf(piece)) {
                EXPECT_FALSE(copy->IsActive()) << piece << (open ? " as the world opens" : " as it closes");
            }
        }
    }
}

}  // namespace
