/*
 * Draws a scene of coloured bars through a post-processing volume and checks the pixels that come
 * back. Profile turns plain settings into a profile of active, overridden effects, FrameWith hands
 * it to the volume and draws, and Difference, Mean and Pixel reduce the returned bytes to numbers
 * to compare. A test draws its plain frame before it assigns a profile, because the volume keeps
 * the last one it was given. The last test draws nothing and asks the volumes directly which
 * settings hold.
 */
#include "platform/render/EffectSettings.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderScene.h"

using engine::Color;
using engine::PostSettings;
using engine::ShapeKind;

namespace {

class PostProcessing : public rendertest::RenderScene {
protected:
    // The base SetUp has to come first, as it starts the engine parts and the camera that the
    // shapes are drawn with. The volume keeps its default profile here, which is what the plain
    // frames are drawn with.
    void SetUp() override {
        RenderScene::SetUp();
        // Three coloured bars so colour shifts and moves show.
        MakeShape("Red", ShapeKind::RoundedBox, {-8, 0, 0}, {6, 20}, {0.8f, 0.2f, 0.2f});
        MakeShape("Green", ShapeKind::RoundedBox, {0, 0, 0}, {6, 20}, {0.2f, 0.6f, 0.3f});
        MakeShape("Blue", ShapeKind::RoundedBox, {8, 0, 0}, {6, 20}, {0.2f, 0.3f, 0.8f});
        volume = &engine::SceneObject::Create("Volume").Attach<engine::PostProcessVolume>();
    }

    // Every effect on and overridden at the given values.
    static engine::PostProfile Profile(const PostSettings& s) {
        auto on = [](float value) { return engine::PostParameter{value, true}; };
        engine::PostProfile p;
        p.chromatic = engine::ChromaticOverride{true, on(s.chromaticAberration)};
        // The override holds saturation in percent, the settings as a fraction: -1 becomes -100.
        p.colour = engine::ColourOverride{true, on(s.postExposure), on(s.saturation * 100)};
        p.lens = engine::LensOverride{true, on(s.lensDistortion)};
        p.grain = engine::GrainOverride{true, on(s.filmGrain)};
        p.vignette = engine::VignetteOverride{true, on(s.vignette)};
        return p;
    }
    std::vector<std::uint8_t> FrameWith(const PostSettings& s) {
        volume->profile = Profile(s);
        return Frame();
    }

    // Average change per byte on the 0 to 255 scale, alpha included: if one channel of each pixel
    // moves by 4, the result is 1. Both frames must have the same size and not be empty.
    static double Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        double sum = 0;
        for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
        return sum / static_cast<double>(a.size());
    }
    // Average brightness from 0 to 1. Alpha is skipped, so a pixel counts as three channels.
    static double Mean(const std::vector<std::uint8_t>& rgba) {
        double sum = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
        return sum / (3.0 * 255.0 * static_cast<double>(rgba.size() / 4));
    }
    // Counts from the first pixel of the buffer, four bytes each: x 1, y 1 in a 320 wide frame
    // starts at byte (320 + 1) * 4 = 1284.
    static Color Pixel(const std::vector<std::uint8_t>& rgba, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(kSize.x) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1};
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
    for (const Case& c : cases) EXPECT_GT(Difference(plain, FrameWith(c.settings)), 0.5) << c.name;
    // Overriding each effect with its default value must give the very bytes of the untouched
    // volume.
    EXPECT_EQ(Difference(plain, FrameWith({})), 0.0);
    // Authored values of effects switched off, or not overridden, are not drawn.
    volume->profile = Profile({.postExposure = 1, .vignette = 1});
    // Switches off the whole colour effect, while the next line leaves the vignette active and
    // drops just its one override. Both routes must lead back to the plain picture.
    volume->profile.colour->active = false;
    volume->profile.vignette->intensity.overridden = false;
    EXPECT_EQ(Difference(plain, Frame()), 0.0);
}

TEST_F(PostProcessing, EffectsActAsNamed) {
    const auto plain = Frame();
    auto frame = FrameWith({.postExposure = 1});
    const Color red = At(frame, {-8, 0, 0});
    EXPECT_NEAR(red.r, 1.0f, 0.01f);  // 0.8 doubled, held at white
    // 0.2 doubled stays below white, so this channel shows the factor itself.
    EXPECT_NEAR(red.g, 0.4f, 0.02f);

    frame = FrameWith({.saturation = -1});
    const Color grey = At(frame, {8, 0, 0});
    EXPECT_NEAR(grey.r, grey.g, 0.01f);
    EXPECT_NEAR(grey.g, grey.b, 0.01f);

    frame = FrameWith({.vignette = 1});
    EXPECT_TRUE(rendertest::Near(At(frame, {0, 0, 0}), At(plain, {0, 0, 0})));
    const Color corner = Pixel(frame, 1, 1), plainCorner = Pixel(plain, 1, 1);
    // The corner shows the clear colour, about 0.35 summed over its channels, so it must fall
    // below about 0.175.
    EXPECT_LT(corner.r + corner.g + corner.b, 0.5f * (plainCorner.r + plainCorner.g + plainCorner.b));

    // Grain moves pixels both ways, the picture as a whole hardly.
    frame = FrameWith({.filmGrain = 1});
    // A byte moves by more than 3 levels on average, while the mean may shift by no more than
    // 0.01, about 2.5 levels.
    EXPECT_GT(Difference(plain, frame), 3.0);
    EXPECT_NEAR(Mean(frame), Mean(plain), 0.01);
}

TEST_F(PostProcessing, ChromaticAberrationSplitsAWhiteEdge) {
    // Spans x 11.5 to 14.5, just right of the blue bar's edge at 11, and crosses the middle row
    // that fringe scans.
    MakeShape("White", ShapeKind::RoundedBox, {13, 0, 0}, {3, 6}, {1, 1, 1});
    // Finds the largest gap between red and blue on the middle row. The scan starts at the centre,
    // which leaves out the red bar. The blue bar alone gives 0.8 - 0.2 = 0.6, under the 0.7 limit.
    const auto fringe = [this](const std::vector<std::uint8_t>& frame) {
        const int y = static_cast<int>(kSize.y) / 2;
        float most = 0;
        for (int x = static_cast<int>(kSize.x) / 2; x < static_cast<int>(kSize.x); ++x) {
            const Color c = Pixel(frame, x, y);
            most = std::max(most, std::fabs(c.r - c.b));
        }
        return most;
    };
    EXPECT_LT(fringe(Frame()), 0.7f);  // the blue bar is there, but no white edge splits
    const float split = fringe(FrameWith({.chromaticAberration = 1}));
    // Where the white shape's blue lands on the background without its red, the gap nears 1 - 0.1
    // = 0.9, more than a bar can give.
    EXPECT_GT(split, 0.85f);
}

TEST_F(PostProcessing, ReducedFlashingHalvesExposureAndFringes) {
    const auto halfExposure = FrameWith({.postExposure = 1});
    const auto halfFringes = FrameWith({.chromaticAberration = 0.5f});
    // The two reference frames are drawn before this, or they would be halved as well. From here
    // an exposure of 2 must look like 1, and an aberration of 1 like 0.5.
    engine::EffectSettings::Change({.reduceFlashing = true});
    EXPECT_LT(Difference(halfFringes, FrameWith({.chromaticAberration = 1})), 0.2);
    EXPECT_LT(Difference(halfExposure, FrameWith({.postExposure = 2})), 0.2);
}

TEST_F(PostProcessing, HigherPriorityVolumeWins) {
    auto& strong = engine::SceneObject::Create("Strong").Attach<engine::PostProcessVolume>();
    strong.SetPriority(1);
    strong.profile = Profile({.vignette = 0.5f});
    volume->profile = Profile({.vignette = 0.1f});
    EXPECT_EQ(engine::PostProcessVolume::Current().vignette, 0.5f);
    // No frame is drawn in between, so Current has to leave out a deactivated volume at once and
    // fall back to the other.
    strong.Object().Deactivate();
    EXPECT_EQ(engine::PostProcessVolume::Current().vignette, 0.1f);
}

}  // namespace
