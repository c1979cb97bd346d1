#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/FrameStats.h"

namespace engine {

// Draws frames with the open window's context: the world into the scene target (RGBA8 with
// depth and stencil), the post pass into the frame target, the interface on top, then the
// frame to the window when it is visible. Frames are drawn in the engine's render phase of a
// frame that asked for one, so the game draws once per display refresh however many fixed
// frames it runs.
class Renderer {
public:
    // Needs an open window; false (logged) when drawing is impossible.
    static bool Start();
    static void Stop();

    // The next frame's render phase draws.
    static void RequestDraw();
    // Draws now at Screen::Size().
    static void Draw();

    // The last drawn frame, RGBA rows from the top; empty before the first draw.
    static void ReadFrame(std::vector<std::uint8_t>& rgba);
    [[nodiscard]] static Vector2 FrameSize();
    // Writes the last drawn frame as a PNG; false (logged) on failure.
    static bool SaveScreenshot(const std::filesystem::path& file);

    // Blocks until the GPU has finished every frame asked of it, for timing.
    static void WaitForGpu();

    [[nodiscard]] static const FrameStats& Stats();
    // The frame-time overlay (F3).
    static void ToggleStatsOverlay();
    static void SetStatsOverlay(bool shown);
    [[nodiscard]] static bool IsStatsOverlayShown();
};

}  // namespace engine
