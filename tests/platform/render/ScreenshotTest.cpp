/*
 * Runs the engine's loop for three frames with a screenshot asked for, then loads the written file
 * and checks its size and middle pixel.
 */
#include <stb/stb_image.h>

#include "platform/app/RunLoop.h"
#include "platform/render/RenderScene.h"
#include "support/TempFolder.h"

namespace {

class Screenshot : public rendertest::RenderScene {};

// The picture is of the last frame: a shape that appears only in frame 3 of 3 is in it.
TEST_F(Screenshot, RunLoopWritesThePictureOfItsLastFrame) {
    auto& sprite = MakeShape("Late", engine::ShapeKind::RoundedBox, {0, 0, 0}, {10, 10}, {1, 0, 0});
    sprite.Object().Deactivate();
    int frames = 0;
    // Runs late in each frame, and the shape must still make it into that same frame's picture.
    const int system = engine::Engine::AddSystem(engine::FramePhase::LateFrame, [&] {
        if (++frames == 3) sprite.Object().Activate();
    });
    testsupport::TempFolder folder;
    const auto file = folder.Path() / "shot.png";
    const engine::RunLoop::Outcome run = engine::RunLoop::Run(3, file);
    EXPECT_EQ(run.frames, 3);
    EXPECT_TRUE(run.screenshotWritten);
    // The callback refers to local variables of this test, so it has to go before they do.
    engine::Engine::RemoveSystem(system);

    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, static_cast<int>(kSize.x));
    EXPECT_EQ(h, static_cast<int>(kSize.y));
    const std::size_t middle = (static_cast<std::size_t>(h / 2) * static_cast<std::size_t>(w) + static_cast<std::size_t>(w / 2)) * 4;
    // Without the shape the middle would show the dark clear colour, with red near 26.
    EXPECT_EQ(pixels[middle], 255);
    EXPECT_EQ(pixels[middle + 1], 0);
    stbi_image_free(pixels);
}

}  // namespace
