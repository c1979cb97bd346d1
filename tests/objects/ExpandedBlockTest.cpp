/*
 * Checks a block that rises when its button is touched, sinks again over a set time and returns to
 * rest. The block's height is the y scale of its pivot, which the tests sample after each step to
 * rebuild the movement over time. At rest it has height 1 and can be passed through; once pressed
 * it is solid, which shows in both its collider and its layer. Options set the sinking time,
 * pivot, angle and full size, and they may change between presses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/CachePool.h"
#include "objects/ExpandedBlock.h"
#include "platform/core/ResetRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"
#include "sound/SFXPlayer.h"
#include "stage/StageObjectsFixture.h"

namespace {

using testsupport::Placed;

// Seconds in one step. Visit and Away take two steps each, so a visit and leaving again cost 4 *
// kStep.
constexpr float kStep = 0.02f;

class ExpandedBlockTest : public testsupport::StageObjectsTest {
protected:
    // One block on the floor at x = 10, its block rising from the foot of its box.
    ExpandedBlock& LoadBlock(int duration, float maxHeight) {
        Placed block{"Expanding Block", {10, 0.5f, 0}, duration};
        block.vectorOption1 = {0, -0.5f, 0};
        block.vectorOption2 = {1, maxHeight, 0};
        Load({block});
        const auto blocks = Copies<ExpandedBlock>("Expanding Block");
        EXPECT_EQ(blocks.size(), 1u);
        return *blocks.front();
    }

    // Can be negative, since the sinking takes the scale through 0 down to -1.
    static float Height(const ExpandedBlock& b) { return b.blockPivot->GetTransform().LocalScale().y; }
    // Collider and layer have to change together; a block with only one of them switched is
    // neither Ghost nor Solid.
    static bool Ghost(const ExpandedBlock& b) {
        return b.BlockCollider()->IsTrigger() &&
               b.blockBody->Layer() == engine::Layers::IndexOf(CachePool::LayerName_TransparentFX);
    }
    static bool Solid(const ExpandedBlock& b) {
        return !b.BlockCollider()->IsTrigger() &&
               b.blockBody->Layer() == engine::Layers::IndexOf(CachePool::LayerName_Default);
    }
    // The rest height is 1 whatever the full height is, while the width already has its full
    // value.
    static void ExpectAtRest(const ExpandedBlock& b) {
        EXPECT_FALSE(b.IsOn());
        EXPECT_TRUE(Ghost(b));
        EXPECT_EQ(b.blockPivot->GetTransform().LocalScale(), (engine::Vector3{b.maxSize.x, 1, 1}));
        EXPECT_EQ(b.buttonPivot->GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
        EXPECT_EQ(b.buttonSprr->GetColor(), b.normalColor);
    }
};

// The rise takes 0.2 s to the full height h; the sinking takes `duration` and goes down by
// h + 1, through 0 to -1, before the rest size 1 comes back.
TEST_F(ExpandedBlockTest, APressRaisesTheBlockThenSinksItThroughZeroAndPutsItBackAtRest) {
    const struct {
        const char* name;
        int duration;
        float height;
        float touchAgainAt;  // seconds after the press; a touch while up changes nothing
    } cases[] = {
        {"height 3 for 2 s", 2, 3, -1},
        {"height 5 for 1 s", 1, 5, -1},
        {"a second touch while it sinks", 2, 3, 0.6f},
        {"duration 0: down again right after the rise", 0, 4, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpandedBlock& block = LoadBlock(c.duration, c.height);
        ExpectAtRest(block);
        const int soundsBefore = block.buttonSfx->PlayCount();
        Visit({10, 0, 0});
        EXPECT_TRUE(block.IsOn());
        EXPECT_TRUE(Solid(block));
        EXPECT_EQ(block.buttonPivot->GetTransform().LocalScale(), (engine::Vector3{1, 0.5f, 1}));
        EXPECT_EQ(block.buttonSprr->GetColor(), block.pressedColor);
        EXPECT_EQ(block.buttonSfx->PlayCount(), soundsBefore + 1);
        Away();

        std::vector<float> heights;
        // The press came with the visit, so time is counted from there and four steps have gone
        // before the first sample.
        float t = 4 * kStep;  // the two visits
        // Runs past the rise of 0.2 s and the sinking, with about a third of a second over, so the
        // return to rest is seen as well.
        for (; t < 0.25f + static_cast<float>(c.duration) + 0.3f; t += kStep) {
            // t is a sum of float steps and may not hit the time exactly, so the nearest step is
            // taken. The visit and leaving use four steps, which t is moved on by.
            if (c.touchAgainAt >= 0 && std::abs(t - c.touchAgainAt) < kStep / 2) {
                Visit({10, 0, 0});
                Away();
                t += 4 * kStep;
            }
            Steps(1);
            heights.push_back(Height(block));
        }
        EXPECT_EQ(block.buttonSfx->PlayCount(), soundsBefore + 1) << "one press";
        const float peak = *std::max_element(heights.begin(), heights.end());
        EXPECT_NEAR(peak, c.height, 0.01f);
        const auto firstPeak = std::find_if(heights.begin(), heights.end(), [&](float h) { return h > c.height - 0.01f; });
        // Sample i is taken after 4 + i + 1 steps, so a block that is up at 0.2 s has its first
        // peak at index 5: 10 * 0.02.
        EXPECT_NEAR(4 * kStep + kStep * static_cast<float>(firstPeak - heights.begin() + 1), 0.2f, 2.5f * kStep)
            << "up in 0.2 s";
        if (c.duration > 0) {
            const float lowest = *std::min_element(heights.begin(), heights.end());
            EXPECT_NEAR(lowest, -1, 0.05f) << "sunk by its height + 1";
            // The search begins at the peak, so it looks only at the sinking.
            const auto below = std::find_if(firstPeak, heights.end(), [](float h) { return h <= 0; });
            const float zeroAt = 4 * kStep + kStep * static_cast<float>(below - heights.begin() + 1);
            // The block goes down h + 1 in the whole duration, so it reaches 0 after h / (h + 1)
            // of it. Height 3 over 2 s gives 0.2 + 2 * 3 / 4 = 1.7 s.
            const float expected = 0.2f + static_cast<float>(c.duration) * c.height / (c.height + 1);
            EXPECT_NEAR(zeroAt, expected, 3 * kStep) << "through 0 at the steady rate";
        } else {
            // The rise begins at the rest height of 1, so without a sinking no sample lies below
            // that.
            EXPECT_GT(*std::min_element(heights.begin(), heights.end()), 0.99f) << "no sinking";
        }
        ExpectAtRest(block);
        // Each case needs its own scene, and block refers into the one cleared away here. SetUp
        // also runs after the last case, so the framework's own TearDown has a scene to end.
        TearDown();
        engine::ResetRegistry::ResetAll();
        SetUp();
    }
}

// A restart puts the block at rest at once; the press under way goes on and ends at rest.
TEST_F(ExpandedBlockTest, ARestartWhileUpPutsItAtRestAndThePressStillEndsAtRest) {
    ExpandedBlock& block = LoadBlock(2, 3);
    Visit({10, 0, 0});
    Away();
    // With the four steps before, this is 0.48 s after the press: the block is fully up and has
    // begun to sink.
    Steps(20);
    ASSERT_TRUE(block.IsOn());
    block.Restart();
    ExpectAtRest(block);
    // 2.4 s, enough for the rest of a press that lasts 2.2 s in all, so this second check sees the
    // state in which it ends.
    Steps(120);
    ExpectAtRest(block);
}

TEST_F(ExpandedBlockTest, OptionsReadBackWithTheRotationFrom0To360AndUnreadFieldsZero) {
    const struct {
        int duration;
        float angle;
        engine::Vector3 pivot, size;
        // The angle brought into one turn: -90 + 360 = 270 and 450 - 360 = 90.
        float angleBack;
    } cases[] = {
        {3, -90, {0.5f, -1, 0}, {1, 30, 9}, 270},
        {0, 0, {0, -0.5f, 0}, {2, 5, 0}, 0},
        {7, 450, {1, 2, 0}, {1, 1, 1}, 90},
        {2, 180, {0, 0, 0}, {0.5f, 4, 0}, 180},
    };
    ExpandedBlock& block = LoadBlock(1, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        stage::OptionValue written;
        written.intOption = c.duration;
        written.floatOption1 = c.angle;
        // This field, the flag and the z of the size are given values other than zero on purpose,
        // to show that the block does not hand them back.
        written.floatOption2 = 6;
        written.vectorOption1 = c.pivot;
        written.vectorOption2 = c.size;
        written.boolOption = true;
        block.SetOptionValue(written);
        const stage::OptionValue read = block.GetOptionValue();
        EXPECT_EQ(read.intOption, c.duration);
        EXPECT_NEAR(read.floatOption1, c.angleBack, 1e-3f);
        EXPECT_EQ(read.floatOption2, 0);
        EXPECT_EQ(read.vectorOption1, c.pivot);
        EXPECT_EQ(read.vectorOption2, (engine::Vector3{c.size.x, c.size.y, 0}));
        EXPECT_FALSE(read.boolOption);
        // New options act on a resting block at once: it takes the new width and keeps the rest
        // height of 1.
        EXPECT_EQ(block.blockPivot->GetTransform().LocalScale(), (engine::Vector3{c.size.x, 1, 1}));
    }
}

// The rise made on the first press is reused; new options give it a new full size.
TEST_F(ExpandedBlockTest, NewOptionsAfterAPressChangeTheNextRise) {
    ExpandedBlock& block = LoadBlock(0, 3);
    Visit({10, 0, 0});
    Away();
    Steps(20);
    ASSERT_FALSE(block.IsOn());
    // Starts from the options read back, so the duration and pivot stay as they were and only the
    // full size changes.
    stage::OptionValue taller = block.GetOptionValue();
    taller.vectorOption2 = {2, 6, 0};
    block.SetOptionValue(taller);
    float peak = 0;
    Visit({10, 0, 0});
    Away();
    // 15 steps after the four of the visit make 0.38 s, more than the rise of 0.2 s needs, so the
    // peak falls within the samples.
    for (int i = 0; i < 15; ++i) {
        Steps(1);
        peak = std::max(peak, Height(block));
    }
    EXPECT_NEAR(peak, 6, 0.01f);
    EXPECT_FLOAT_EQ(block.blockPivot->GetTransform().LocalScale().x, 2);
}

}  // namespace
