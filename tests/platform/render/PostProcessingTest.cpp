#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderScene.h"

using engine::Color;
using engine::PostSettings;
using engine::ShapeKind;

namespace {

class PostProcessing : public rendertest::RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        // Three coloured bars so colour shifts and moves show.
        MakeShape("Red", ShapeKind::RoundedBox, {-8, 0, 0}, {6, 20}, {0.8f, 0.2f, 0.2f});
        MakeShape("Green", ShapeKind::RoundedBox, {0, 0, 0}, {6, 20}, {0.2f, 0.6f, 0.3f});
        MakeShape("Blue", ShapeKind::RoundedBox, {8, 0, 0}, {6, 20}, {0.2f, 0.3f, 0.8f});
        volume = &engine::SceneObject::Create("Volume").Attach<engine::PostProcessVolume>();
    }

    static double Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        double sum = 0;
        for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
        return sum / static_cast<double>(a.size());
    }

    engine::PostProcessVolume* volume = nullptr;
};

TEST_F(PostProcessing, EachParameterChangesThePicture) {
    const auto plain = Frame();
    struct Case {
        const char* name;
        PostSettings settings;
    };
    const Case cases[] = {
        {"chromatic aberration", {.chromaticAberration = 1}},
        {"post-exposure", {.postExposure = 1}},
        {"saturation", {.saturation = -1}},
        {"lens distortion", {.lensDistortion = 0.8f}},
        {"film grain", {.filmGrain = 1}},
        {"vignette", {.vignette = 1}},
    };
    for (const Case& c : cases) {
        volume->settings = c.settings;
        EXPECT_GT(Difference(plain, Frame()), 0.5) << c.name;
    }
    volume->settings = {};
    EXPECT_EQ(Difference(plain, Frame()), 0.0);
}

TEST_F(PostProcessing, ExposureAndSaturationActAsNamed) {
    volume->settings.postExposure = 1;
    auto frame = Frame();
    const Color red = At(frame, {-8, 0, 0});
    EXPECT_NEAR(red.r, 1.0f, 0.01f);  // 0.8 doubled, held at white
    EXPECT_NEAR(red.g, 0.4f, 0.02f);
    volume->settings = {.saturation = -1};
    frame = Frame();
    const Color grey = At(frame, {8, 0, 0});
    EXPECT_NEAR(grey.r, grey.g, 0.01f);
    EXPECT_NEAR(grey.g, grey.b, 0.01f);
}

TEST_F(PostProcessing, HigherPriorityVolumeWins) {
    auto& strong = engine::SceneObject::Create("Strong").Attach<engine::PostProcessVolume>();
    strong.SetPriority(1);
    strong.settings.vignette = 0.5f;
    volume->settings.vignette = 0.1f;
    EXPECT_EQ(engine::PostProcessVolume::Current().vignette, 0.5f);
    strong.Object().Deactivate();
    EXPECT_EQ(engine::PostProcessVolume::Current().vignette, 0.1f);
}

}  // namespace
