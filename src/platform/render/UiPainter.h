#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/QuadMesh.h"
#include "platform/render/ShaderProgram.h"

namespace engine {

class RenderTarget;
struct FrameStats;
namespace ui {
class Image;
class Text;
struct UiVisit;
}  // namespace ui

// Draws the shown interface over the frame, back to front, in one draw: images (shapes,
// filled gauges), texts, button looks and the selection mark; then the log viewer and the
// frame-time overlay when they are on.
class UiPainter {
public:
    bool Start(const std::filesystem::path& font);
    // Returns the number of draw calls.
    int Draw(const RenderTarget& frame, const FrameStats* overlay);

private:
    enum class Mode { Box = 0, Circle = 1, Glyph = 2 };
    struct Area {
        float x, y, w, h;
    };
    // How an image's shape is drawn: its distance mode, corner radius and outline width (0 for
    // a filled shape).
    struct Outline {
        Mode mode = Mode::Box;
        float radius = 0;
        float ring = 0;
    };
    static Outline OutlineOf(const ui::Image& image, float scale);

    void Visit(const ui::UiVisit& visit);
    void PaintImage(const ui::Image& image, Area area, Color color, float scale);
    void PaintText(std::string_view text, float pixels, Area area, Color color, int horizontal, int vertical);
    void PaintOverlays(const FrameStats* overlay, Area screen);
    void Quad(Area area, Color color, Mode mode, float radius = 0, float radial = 1, float ring = 0);
    void GlyphQuad(Area area, float u0, float v0, float u1, float v1, Color color);

    ShaderProgram program_;
    std::unique_ptr<QuadMesh> mesh_;
    GlyphAtlas atlas_;
    std::vector<float> vertices_;
    int projection_ = -1, glyphs_ = -1;
};

}  // namespace engine
