/*
 * Draws small scenes of shapes, lines, masks, materials and particles and checks what reaches the
 * frame. One test compares a whole picture with a stored one; the others sample single points
 * chosen just inside or outside an edge, where a wrong outline, order or mask would show. The last
 * test looks at the number of draw calls instead of pixels.
 */
#include <cstdlib>
#include <filesystem>

#include <stb/stb_image.h>

#include "platform/core/DebugLines.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/RenderScene.h"

using engine::Color;
using engine::MaskInteraction;
using engine::ShapeKind;
using rendertest::Near;

namespace {

const std::filesystem::path kReferences = WISPRUN_RENDER_REFERENCES;

class SceneDrawing : public rendertest::RenderScene {
protected:
    // Ground with a slope, a key-like glowing circle, a capsule figure and a line.
    void BuildFixture() {
        // The stored reference shows exactly this scene, so a change to a shape here means the
        // reference has to be written again.
        auto& ground = MakeShape("Ground", ShapeKind::RoundedBox, {0, -8, 0}, {36, 4}, {0.45f, 0.3f, 0.2f});
        engine::ShapeStyle g = ground.Style();
        g.top = {0.85f, 0.6f, 0.35f};
        g.cornerRadius = 0.6f;
        g.rim = 0.5f;
        ground.SetStyle(g);
        MakeShape("Slope", ShapeKind::Wedge, {10, -4, 0}, {8, 4}, {0.6f, 0.42f, 0.28f});
        auto& key = MakeShape("Key", ShapeKind::Circle, {-8, 2, 0}, {2, 2}, {0.9f, 0.95f, 0.4f});
        engine::ShapeStyle k = key.Style();
        k.glow = 1.5f;
        key.SetStyle(k);
        MakeShape("Heroine", ShapeKind::Capsule, {0, -5, 0}, {1, 2}, {0.95f, 0.95f, 1.0f}).SetOrderInLayer(1);
        auto& line = engine::SceneObject::Create("Thread").Attach<engine::LineRenderer>();
        line.SetPoints({{-14, 6, 0}, {-4, 8, 0}, {6, 5, 0}});
        line.SetWidth(0.3f);
        line.SetColors({0.4f, 1, 0.6f}, {0.2f, 0.6f, 1});
    }
};

TEST_F(SceneDrawing, FixtureMatchesItsReferencePicture) {
    BuildFixture();
    const auto frame = Frame();
    const std::filesystem::path reference = kReferences / "fixture_scene.png";
    // With the variable set, the frame just drawn replaces the reference, and the comparison below
    // then reads that new file.
    if (std::getenv("WISPRUN_WRITE_REFERENCES")) {
        ASSERT_TRUE(engine::Renderer::SaveScreenshot(reference));
    }
    int w = 0, h = 0, channels = 0;
    // Asking for four channels gives the stored picture the same byte layout as the frame,
    // whatever the file holds, so one index serves both.
    stbi_uc* stored = stbi_load(reference.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(stored, nullptr) << reference;
    // The loop below indexes the stored pixels by the frame's size, so the sizes must agree before
    // it runs.
    ASSERT_EQ(w, static_cast<int>(kSize.x));
    ASSERT_EQ(h, static_cast<int>(kSize.y));
    // Rasterisers may differ on edge pixels; the picture itself may not.
    int differing = 0;
    for (std::size_t i = 0; i < frame.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            // A pixel differs when one colour channel is off by more than 24 of 255. Leaving the
            // loop at the first such channel counts the pixel once.
            if (std::abs(static_cast<int>(frame[i + c]) - static_cast<int>(stored[i + c])) > 24) {
                ++differing;
                break;
            }
        }
    }
    stbi_image_free(stored);
    // 320 * 180 = 57600 pixels, of which 288, half a percent, may differ.
    EXPECT_LE(differing, static_cast<int>(kSize.x * kSize.y) / 200);
}

TEST_F(SceneDrawing, ShapesCoverTheirOwnOutlineOnly) {
    MakeShape("Box", ShapeKind::RoundedBox, {-6, 0, 0}, {4, 4}, {1, 0, 0});
    MakeShape("Circle", ShapeKind::Circle, {6, 0, 0}, {4, 4}, {0, 1, 0});
    MakeShape("Slope", ShapeKind::Wedge, {0, -8, 0}, {4, 4}, {0, 0, 1});
    const auto frame = Frame();
    const Color background{0.1f, 0.1f, 0.15f};
    EXPECT_TRUE(Near(At(frame, {-6, 0, 0}), {1, 0, 0}));
    // The box reaches x -4 and y 2, so this point is 0.3 inside both edges and would be lost if
    // the corner were rounded.
    EXPECT_TRUE(Near(At(frame, {-4.3f, 1.7f, 0}), {1, 0, 0}));  // a square corner
    EXPECT_TRUE(Near(At(frame, {6, 0, 0}), {0, 1, 0}));
    // 1.7 off the centre both ways is about 2.4 away, beyond the radius of 2 yet within the
    // circle's 4 by 4 square.
    EXPECT_TRUE(Near(At(frame, {7.7f, 1.7f, 0}), background));  // outside the circle
    // The wedge fills the half below the diagonal from its lower left to its upper right corner.
    // This sample and the next lie on either side of it.
    EXPECT_TRUE(Near(At(frame, {1.5f, -9.5f, 0}), {0, 0, 1}));   // under the slope
    EXPECT_TRUE(Near(At(frame, {-1.5f, -6.5f, 0}), background)); // above it
}

TEST_F(SceneDrawing, LaterOrdersAndLayersDrawInFront) {
    // Created before Back but given the higher order, so drawing in order of creation would fail
    // the test.
    MakeShape("Front", ShapeKind::RoundedBox, {0, 0, 0}, {4, 4}, {1, 0, 0}).SetOrderInLayer(2);
    MakeShape("Back", ShapeKind::RoundedBox, {0, 0, 0}, {6, 6}, {0, 1, 0}).SetOrderInLayer(1);
    auto& layered = MakeShape("Layered", ShapeKind::RoundedBox, {5, 0, 0}, {2, 2}, {0, 0, 1});
    layered.SetSortingLayer(1);
    // The sorting layer is compared before the order: even order 100 stays behind Layered, which
    // is in layer 1.
    MakeShape("Under", ShapeKind::RoundedBox, {5, 0, 0}, {3, 3}, {1, 1, 0}).SetOrderInLayer(100);
    const auto frame = Frame();
    EXPECT_TRUE(Near(At(frame, {0, 0, 0}), {1, 0, 0}));
    // Outside Front, which ends at x 2, and inside Back, which ends at 3.
    EXPECT_TRUE(Near(At(frame, {2.5f, 0, 0}), {0, 1, 0}));
    EXPECT_TRUE(Near(At(frame, {5, 0, 0}), {0, 0, 1}));
}

TEST_F(SceneDrawing, MaskHidesWhatShowsOnlyInsideIt) {
    auto& inverted = MakeShape("Inverted", ShapeKind::RoundedBox, {0, 0, 0}, {20, 6}, {1, 0, 1});
    inverted.SetMasking(MaskInteraction::VisibleInsideMask);
    auto& plain = MakeShape("Outside", ShapeKind::RoundedBox, {0, -6, 0}, {20, 3}, {0, 1, 0});
    plain.SetMasking(MaskInteraction::VisibleOutsideMask);
    auto& maskObject = engine::SceneObject::Create("Mask");
    maskObject.GetTransform().SetPosition({-5, 0, 0});
    engine::ShapeStyle window;
    window.size = {6, 14};
    // The window covers x -8 to -2 and y -7 to 7. Both pieces run from x -10 to 10, so each has a
    // part inside it and a part outside.
    maskObject.Attach<engine::SpriteMask>().SetStyle(window);

    const auto frame = Frame();
    const Color background{0.1f, 0.1f, 0.15f};
    EXPECT_TRUE(Near(At(frame, {-5, 0, 0}), {1, 0, 1}));
    EXPECT_TRUE(Near(At(frame, {5, 0, 0}), background));
    EXPECT_TRUE(Near(At(frame, {-5, -6, 0}), background));
    EXPECT_TRUE(Near(At(frame, {5, -6, 0}), {0, 1, 0}));

    // With no mask there is no inside: the first piece vanishes even where the window was, and the
    // second shows there too.
    maskObject.Deactivate();
    const auto unmasked = Frame();
    EXPECT_TRUE(Near(At(unmasked, {-5, 0, 0}), background));
    EXPECT_TRUE(Near(At(unmasked, {-5, -6, 0}), {0, 1, 0}));
}

TEST_F(SceneDrawing, MaterialPropertiesTintAndFade) {
    // White, so that the colour read back is the material's tint alone.
    auto& sprite = MakeShape("Box", ShapeKind::RoundedBox, {0, 0, 0}, {6, 6}, {1, 1, 1});
    auto material = std::make_shared<engine::Material>("Tinted");
    material->SetColor("_Color", {0, 1, 0});
    sprite.SetMaterial(material);
    EXPECT_TRUE(Near(At(Frame(), {0, 0, 0}), {0, 1, 0}));
    // The material is changed after it was handed over and not set again, so the sprite has to
    // follow the shared object.
    material->SetFloat("_Alpha", 0);
    EXPECT_TRUE(Near(At(Frame(), {0, 0, 0}), {0.1f, 0.1f, 0.15f}));
}

TEST_F(SceneDrawing, ParticlesDrawWhereTheyAre) {
    auto& emitter = engine::SceneObject::Create("Sparks");
    emitter.GetTransform().SetPosition({4, 2, 0});
    auto& system = emitter.Attach<engine::ParticleSystem>();
    // Nothing is emitted before the Emit call, and with speed 0 the particles stay at the emitter,
    // where the test samples.
    system.main.playOnEnable = false;
    system.main.speed = 0;
    system.main.startSize = 2;
    system.main.startColor = {{1, 0.5f, 0}, {1, 0.5f, 0}};
    emitter.Attach<engine::ParticleRenderer>();
    const Color background{0.1f, 0.1f, 0.15f};
    EXPECT_TRUE(Near(At(Frame(), {4, 2, 0}), background));
    system.Emit(3);
    const auto frame = Frame();
    EXPECT_TRUE(Near(At(frame, {4, 2, 0}), {1, 0.5f, 0}));
    // Particles of size 2 reach 1 unit from the emitter at y 2, so 2.5 above it must be empty.
    EXPECT_TRUE(Near(At(frame, {4, 4.5f, 0}), background));
}

TEST_F(SceneDrawing, RenderersSharingAMaterialShareADraw) {
    for (int i = 0; i < 40; ++i) {
        // Eight columns and five rows: tile 39 lands at x 7 * 2 - 8 = 6, y 4. No tile sets a
        // material, so all 40 can go in one draw.
        MakeShape("Tile", ShapeKind::RoundedBox, {static_cast<float>(i % 8) * 2 - 8, static_cast<float>(i / 8), 0},
                  {1, 1}, {1, 1, 1});
    }
    auto special = std::make_shared<engine::Material>("Glowing");
    special->SetFloat("_Emission", 1);
    MakeShape("Lamp", ShapeKind::Circle, {10, 0, 0}, {1, 1}, {1, 1, 0}).SetMaterial(special);
    engine::DebugLines::SetEnabled(true);
    engine::DebugLines::Add({-10, -10, 0}, {10, -10, 0}, {1, 0, 0});
    Frame();
    // Two materials, the debug lines and the post pass.
    EXPECT_EQ(engine::Renderer::Stats().drawCalls, 4);
    // Drawing the frame must also empty the list, or the same line would be drawn again next time.
    EXPECT_TRUE(engine::DebugLines::Pending().empty());
    // The switch is not tied to this scene, so it is put back for later tests.
    engine::DebugLines::SetEnabled(false);
}

}  // namespace
