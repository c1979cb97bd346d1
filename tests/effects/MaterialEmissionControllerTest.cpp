/*
 * Checks how the controller changes `_Emission`: on a material apart from the shared one, and over
 * time in steps, on the real or the scaled clock. The fixture gives one material to two renderers,
 * only one of which has a controller, so a write that leaked into the shared material would show
 * on the other.
 */
#include "effects/MaterialEmissionController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"

namespace {

class EmissionController : public ::testing::Test {
protected:
    void SetUp() override {
        shared->SetFloat("_Emission", 0);
        auto& lit = engine::SceneObject::Create("Lit");
        lit.Attach<engine::SpriteRenderer>().SetMaterial(shared);
        controller = &lit.Attach<MaterialEmissionController>();
        other = &engine::SceneObject::Create("Other").Attach<engine::SpriteRenderer>();
        other->SetMaterial(shared);
    }
    void TearDown() override { engine::Engine::Reset(); }

    // Asks the renderer for its material instead of reading `shared`, because the controller works
    // on a material of the renderer's own.
    [[nodiscard]] float Emission() const { return controller->Renderer()->GetMaterial()->Float("_Emission", -1); }

    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>("Shared");
    MaterialEmissionController* controller = nullptr;
    engine::SpriteRenderer* other = nullptr;
};

TEST_F(EmissionController, WorksOnAMaterialOfItsRenderersOwn) {
    controller->SetEmission(5);
    EXPECT_FLOAT_EQ(Emission(), 5);
    EXPECT_FLOAT_EQ(other->GetMaterial()->Float("_Emission", -1), 0) << "the shared original is untouched";
    EXPECT_NE(controller->Renderer()->GetMaterial()->Serial(), shared->Serial()) << "its own batch";
}

TEST_F(EmissionController, UnscaledYoyoStepsBy0_08Every0_02SecondsOfRealTimeThereAndBack) {
    engine::Time::SetScale(0);  // a pause does not hold it
    controller->TweenEmission(4, 1, true, true);
    float last = 0;
    int steps = 0;
    bool reachedTop = false;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        engine::Engine::RunFrame();
        const float now = Emission();
        // The clock adds 0.02 fifty times to just under 1 s: a last sliver of a step may follow.
        if (std::fabs(now - last) > 1e-3f) {
            EXPECT_NEAR(std::fabs(now - last), 0.08f, 1e-3f) << "step " << steps;
            ++steps;
        }
        reachedTop = reachedTop || now >= 4 - 1e-4f;
        last = now;
    }
    EXPECT_TRUE(reachedTop);
    EXPECT_NEAR(last, 0, 1e-4f) << "back at the start";
    // A climb of 4 in steps of 0.08 takes 50 steps, and the way back another 50. The loop runs
    // twice as long as both legs need, so steps after the end would be counted too.
    EXPECT_EQ(steps, 100);
}

TEST_F(EmissionController, ScaledTimeAtAFifthTakesFiveTimesAsLong) {
    engine::Time::SetScale(0.2f);
    controller->TweenEmission(2, 1, false, false);
    // At scale 0.2 this is 0.96 s of the 1 s tween, about 1.92 of 2. The whole tween needs 300
    // frames, and the 24 run below pass that.
    engine::Engine::RunFrames(288);  // 4.8 s of real time
    EXPECT_LT(Emission(), 2);
    EXPECT_GT(Emission(), 1.8f);
    engine::Engine::RunFrames(24);
    EXPECT_FLOAT_EQ(Emission(), 2);
}

TEST_F(EmissionController, ANonPositiveDurationChangesNothing) {
    controller->SetEmission(1);
    controller->TweenEmission(3, 0, true, false);
    engine::Engine::RunFrames(30);
    EXPECT_FLOAT_EQ(Emission(), 1);
}

}  // namespace
