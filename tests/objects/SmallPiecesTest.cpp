/*
 * Checks three small scene components in a running engine: a trigger that calls back at once or
 * later, two chains that shoot out from a character, and a sprite picked at random. The trigger
 * and chain tests keep their object inactive while its fields are filled in and then activate it,
 * so the component starts with its settings in place. Frames are then run by hand and the result
 * is read back. ChainTest builds on the plain fixture and shares its clean-up.
 */
#include <gtest/gtest.h>

#include <set>

#include "objects/Chain.h"
#include "objects/RandomSpriteObject.h"
#include "objects/SimpleTrigger.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"

namespace {

using engine::Engine;
using engine::SceneObject;
using engine::Vector3;

class SmallPiecesTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The last case of the trigger test leaves the time scale at 0, so it goes back to 1 here
        // and no later test starts with the game stopped.
        engine::Time::SetScale(1);
        Engine::Reset();
    }
};

// Without a delay the callbacks run within the call; with one, after that much real time, also
// while the game is stopped, one wait per occasion, and none is cancelled by disabling.
TEST_F(SmallPiecesTest, ASimpleTriggerRunsItsCallbacksAtOnceOrAfterItsDelayInRealTime) {
    const struct {
        const char* name;
        float delay;
        float timeScale;
        int framesToFirst;  // frames of 1/60 s after the occasion until the callbacks have run
    } cases[] = {
        {"no delay", 0, 1, 0},
        {"half a second", 0.5f, 1, 30},
        {"half a second with the game stopped", 0.5f, 0, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetScale(c.timeScale);
        auto& object = SceneObject::Create("Trigger");
        // Inactive while the delay and callbacks are set: Activate below is the enable occasion,
        // and without a delay a callback added after it would miss it.
        object.Deactivate();
        auto& trigger = object.Attach<SimpleTrigger>();
        auto& other = SceneObject::Create("Other").Attach<engine::BoxCollider>();
        trigger.delay = c.delay;
        int enabled = 0, entered = 0;
        trigger.onEnable.Add([&] { ++enabled; });
        trigger.onTriggerEnter.Add([&] { ++entered; });
        object.Activate();
        trigger.OnTriggerEnter(other);
        trigger.OnTriggerEnter(other);
        // With a delay, this comes after the occasions but before their callbacks have run, so the
        // counts below also show that disabling drops none.
        trigger.SetEnabled(false);
        if (c.framesToFirst > 0) {
            // For 30 frames, 28 pass with nothing counted and 4 more make 32, which leaves two
            // frames of slack on either side.
            Engine::RunFrames(c.framesToFirst - 2);
            EXPECT_EQ(enabled + entered, 0) << "not before the delay";
            Engine::RunFrames(4);
        }
        EXPECT_EQ(enabled, 1);
        EXPECT_EQ(entered, 2) << "each entry its own";
        object.Destroy();
        other.Object().Destroy();
        Engine::RunFrame();
    }
}

class ChainTest : public SmallPiecesTest {
protected:
    void SetUp() override {
        heroine = &SceneObject::Create("Heroine");
        auto& root = SceneObject::Create("Chains");
        root.Deactivate();
        chain = &root.Attach<Chain>();
        for (Vector3 anchor : {Vector3{10, 0, 0}, Vector3{0, 20, 0}}) {
            auto& line = SceneObject::Create("Chain", &root.GetTransform());
            line.GetTransform().SetPosition(anchor);
            chain->chains.emplace_back(line.Attach<engine::LineRenderer>());
        }
        chain->heroin = *heroine;
        root.Activate();
    }
    [[nodiscard]] engine::LineRenderer& Line(std::size_t i) const { return *chain->chains[i].Get(); }
    [[nodiscard]] Vector3 End(std::size_t i) const { return Line(i).Points()[1]; }

    SceneObject* heroine = nullptr;
    Chain* chain = nullptr;
};

// The chains start hidden; Run shows them at her and their ends shoot to the anchors at 70 a
// second while their starts follow her, for 3 s from the first Run.
TEST_F(ChainTest, ChainsShootFromHerToTheirAnchorsForThreeSecondsFromTheFirstRun) {
    ASSERT_EQ(chain->EndPoints().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(Line(i).IsEnabled());
        const Vector3 offset = chain->StartPointOffsets()[i];
        EXPECT_EQ(offset.x, -0.3f);
        EXPECT_GE(offset.y, 1.3f - 1e-6f);
        EXPECT_LE(offset.y, 1.8f + 1e-6f);
    }
    EXPECT_EQ(chain->EndPoints()[1], (Vector3{0, 20, 0}));
    // The offsets are -0.3 in x and 1.3 to 1.8 in y, so a height of -1.5 puts both starts less
    // than half a unit from the origin.
    heroine->GetTransform().SetPosition({0, -1.5f, 0});
    chain->Run();
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(Line(i).IsEnabled());
        EXPECT_EQ(Line(i).Points()[0], End(i)) << "both points at her";
    }
    const Vector3 before = End(1);
    Engine::RunFrame();
    const float step = Chain::kShootSpeed * static_cast<float>(engine::Time::kFrameSeconds);
    EXPECT_NEAR((End(1) - before).Length(), step, 1e-3f);
    heroine->GetTransform().SetPosition({5, 0, 0});
    // A frame covers 70 / 60, about 1.17, so the longer way of about 20 takes some 18 frames and
    // 31 are enough. The exact comparison shows that the ends stop on their anchors without
    // overshooting.
    Engine::RunFrames(30);
    EXPECT_EQ(End(0), (Vector3{10, 0, 0}));
    EXPECT_EQ(End(1), (Vector3{0, 20, 0}));
    EXPECT_EQ(Line(0).Points()[0], (Vector3{5, 0, 0} + chain->StartPointOffsets()[0])) << "the start follows her";
    // 1 + 30 + 150 frames make 181, just over the 180 that three seconds take.
    Engine::RunFrames(150);
    EXPECT_FALSE(chain->Moving());
    heroine->GetTransform().SetPosition({-5, 0, 0});
    Engine::RunFrame();
    EXPECT_EQ(Line(0).Points()[0], (Vector3{5, 0, 0} + chain->StartPointOffsets()[0])) << "still, and still shown";
    EXPECT_TRUE(Line(0).IsEnabled());

    // Its time is never reset: a second Run moves the chains for one frame only.
    chain->Run();
    Engine::RunFrames(5);
    // Run puts both points back at her, so a distance of one step after five frames shows that
    // only one of them moved the end.
    EXPECT_NEAR((End(1) - Line(1).Points()[0]).Length(), step, 1e-3f);
}

TEST_F(SmallPiecesTest, ARandomSpriteShowsOneOfItsSpritesAndRefusesAnEmptyList) {
    auto& object = SceneObject::Create("Random Sprite");
    auto& shown = object.Attach<engine::SpriteRenderer>();
    auto& pick = object.Attach<RandomSpriteObject>();
    pick.targetSprr = shown;
    // Each style gets a width of its own, which tells below which sprite is shown.
    for (float width : {0.2f, 0.4f, 0.6f}) {
        engine::ShapeStyle style;
        style.size = {width, 1};
        pick.sprites.push_back(style);
    }
    std::set<float> seen;
    // If the picks are even, the chance that 60 of them miss one of three sprites is below one in
    // a billion.
    for (int i = 0; i < 60; ++i) {
        pick.UpdateSprite();
        seen.insert(shown.Style().size.x);
    }
    EXPECT_EQ(seen, (std::set<float>{0.2f, 0.4f, 0.6f}));

    const float kept = shown.Style().size.x;
    pick.sprites.clear();
    const engine::LogCapture log;
    pick.UpdateSprite();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no sprites"));
    EXPECT_EQ(shown.Style().size.x, kept);
}

}  // namespace
