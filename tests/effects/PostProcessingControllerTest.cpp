#include "effects/PostProcessingController.h"

#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {

TEST(PostProcessingController, AnimatedValuesReachThePostPassThroughItsVolume) {
    auto& o = engine::SceneObject::Create("Post Processing");
    auto& volume = o.Attach<engine::PostProcessVolume>();
    auto& effects = o.Attach<PostProcessingController>();
    effects.Saturation(0.5f, -50, engine::Ease::Linear, false, false, {});
    effects.Exposure(0.5f, 2, engine::Ease::Linear, false, false, {}, {});
    engine::Engine::RunFrames(31);
    EXPECT_FLOAT_EQ(engine::PostProcessVolume::Current().saturation, -0.5f);
    EXPECT_FLOAT_EQ(volume.settings.postExposure, 2.0f);
    effects.Chromatic(0.5f, 1, engine::Ease::Linear, false, {}, true);  // there and back, 0.5 s each way
    engine::Engine::RunFrames(30);
    EXPECT_NEAR(volume.settings.chromaticAberration, 1.0f, 0.05f);
    engine::Engine::RunFrames(31);
    EXPECT_NEAR(volume.settings.chromaticAberration, 0.0f, 0.05f);
    engine::Engine::Reset();
}

}  // namespace
