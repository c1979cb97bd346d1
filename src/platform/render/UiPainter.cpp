/*
 * Paints the interface over the frame in a single draw call. Draw walks the UI tree from back to
 * front, and Visit turns running images and texts into quads in vertices_; PaintOverlays then
 * appends the log and statistics panels, which therefore lie on top. Shapes and glyphs share one
 * vertex layout with a mode per vertex, so they need no separate draws. Coordinates are target
 * pixels with y pointing up. Start must have succeeded, or Draw returns 0.
 */
#include "platform/render/UiPainter.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/LogViewer.h"
#include "platform/render/FrameStats.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/UiShader.h"
#include "platform/render/ViewMatrix.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"

namespace engine {
namespace {

// Must equal the sum of the attribute sizes given to QuadMesh in Start: 2 + 2 + 4 + 4 + 2 + 2.
constexpr int kFloatsPerVertex = 16;
constexpr Color kSelectionMark{1.0f, 0.9f, 0.55f, 0.95f};
constexpr Color kPanel{0.03f, 0.03f, 0.05f, 0.78f};
constexpr float kOverlayTextPixels = 18;

Color Scaled(Color c, float rgb, float alpha) {
    // Brightening can push a channel past 1, as 0.95 * 1.15 = 1.09 does, hence the cap.
    return {std::min(c.r * rgb, 1.0f), std::min(c.g * rgb, 1.0f), std::min(c.b * rgb, 1.0f), c.a * alpha};
}

// Buttons show their state on their own image.
Color LookOf(const ui::Button& button, Color tint) {
    switch (button.Look()) {
        case ui::ButtonLook::Disabled: return Scaled(tint, 0.55f, 0.6f);
        case ui::ButtonLook::Pressed: return Scaled(tint, 0.75f, 1.0f);
        case ui::ButtonLook::Highlighted:
        case ui::ButtonLook::Selected: return Scaled(tint, 1.15f, 1.0f);
        case ui::ButtonLook::Normal: break;
    }
    return tint;
}

}  // namespace

bool UiPainter::Start(const std::filesystem::path& font) {
    program_ = ShaderProgram("interface", shaders::kUiVertex, shaders::kUiFragment);
    mesh_ = std::make_unique<QuadMesh>(std::initializer_list<int>{2, 2, 4, 4, 2, 2});
    projection_ = program_.Uniform("uProjection");
    glyphs_ = program_.Uniform("uGlyphs");
    // The font does not decide the result: while no atlas is loaded PaintText draws nothing, and
    // images and panels still appear.
    atlas_.Load(font);
    return program_.IsValid();
}

void UiPainter::Quad(Area a, Color c, Mode mode, float radius, float radial, float ring) {
    const float hx = a.w * 0.5f, hy = a.h * 0.5f;
    static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& k : kCorners) {
        const float lx = k[0] * hx, ly = k[1] * hy;
        // Besides its position each vertex carries the half size and its own offset from the
        // centre, which tells the shader where in the shape a pixel lies.
        const float v[kFloatsPerVertex] = {a.x + hx + lx, a.y + hy + ly, 0, 0, c.r, c.g, c.b, c.a,
                                           static_cast<float>(mode), radius, hx, hy, lx, ly, radial, ring};
        vertices_.insert(vertices_.end(), v, v + kFloatsPerVertex);
    }
}

void UiPainter::GlyphQuad(Area a, float u0, float v0, float u1, float v1, Color c) {
    const float corners[4][4] = {{a.x, a.y, u0, v0}, {a.x + a.w, a.y, u1, v0}, {a.x + a.w, a.y + a.h, u1, v1},
                                 {a.x, a.y + a.h, u0, v1}};
    for (const auto& k : corners) {
        const float v[kFloatsPerVertex] = {k[0], k[1], k[2], k[3], c.r, c.g, c.b, c.a,
                                           static_cast<float>(Mode::Glyph), 0, 0, 0, 0, 0, 1, 0};
        vertices_.insert(vertices_.end(), v, v + kFloatsPerVertex);
    }
}

// Sizes are meant for scale 1 and multiplied here: at scale 2 a rounded box gets a corner radius
// of 24 and a ring a thickness of 8. Names not listed take Outline's defaults.
UiPainter::Outline UiPainter::OutlineOf(const ui::Image& image, float scale) {
    const std::string& shape = image.Shape();
    if (shape == "Circle") return {Mode::Circle, 0, 0};
    if (shape == "Ring") return {Mode::Circle, 0, 4.0f * scale};
    if (shape == "RoundedBox") return {Mode::Box, 12.0f * scale, 0};
    return {};
}

void UiPainter::PaintImage(const ui::Image& image, Area a, Color color, float scale) {
    const Outline shape = OutlineOf(image, scale);
    const float amount = image.FillAmount();
    float radial = 1;
    // The area is a copy whose lower-left corner stays put, so bars fill from the left or from the
    // bottom: a width of 200 at 0.25 becomes 50. A radial fill keeps the full quad and hands the
    // fraction to the shader.
    switch (image.Fill()) {
        case ui::FillMethod::Whole: break;
        case ui::FillMethod::Horizontal: a.w *= amount; break;
        case ui::FillMethod::Vertical: a.h *= amount; break;
        case ui::FillMethod::Radial: radial = amount; break;
    }
    if (a.w <= 0 || a.h <= 0 || radial <= 0) return;
    Quad(a, color, shape.mode, shape.radius, radial, shape.ring);
}

void UiPainter::PaintText(std::string_view text, float pixels, Area a, Color color, int horizontal, int vertical) {
    if (!atlas_.IsLoaded() || pixels <= 0 || text.empty()) return;
    const float k = pixels / atlas_.BakedPixels();
    const float lineHeight = (atlas_.Ascent() + atlas_.Descent()) * k * 1.15f;
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const float block = lineHeight * static_cast<float>(lines);
    // The upper edge of the first line: vertical 0 aligns to the top, 1 to the middle, other
    // values to the bottom. For the middle, an area from y 0 with height 100 and two lines of 20
    // gives (100 + 40) / 2 = 70, so the block spans 70 down to 30.
    float top = vertical == 0 ? a.y + a.h : vertical == 1 ? a.y + (a.h + block) * 0.5f : a.y + block;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::string_view line = text.substr(at);
        const float width = atlas_.LineWidth(line, pixels);
        float pen = horizontal == 0 ? a.x : horizontal == 1 ? a.x + (a.w - width) * 0.5f : a.x + a.w - width;
        const float baseline = top - atlas_.Ascent() * k;
        while (at < text.size()) {
            // NextCodepoint moves the index on, so after a newline it already stands at the start
            // of the next line.
            const char32_t cp = NextCodepoint(text, at);
            if (cp == U'\n') break;
            const GlyphAtlas::Glyph* g = atlas_.Find(cp);
            // A glyph without width adds no quad yet still moves the pen.
            if (g->x1 > g->x0) {
                GlyphQuad({pen + g->x0 * k, baseline + g->y0 * k, (g->x1 - g->x0) * k, (g->y1 - g->y0) * k}, g->u0,
                          g->v0, g->u1, g->v1, color);
            }
            pen += g->advance * k;
        }
        top -= lineHeight;
        if (at >= text.size()) break;
    }
}

void UiPainter::Visit(const ui::UiVisit& visit) {
    const SceneObject& object = visit.object;
    const Area area{visit.area.min.x, visit.area.min.y, visit.area.size.x, visit.area.size.y};
    const float scale = visit.root.Scale();
    if (const ui::Image* image = object.Find<ui::Image>(); image && image->IsRunning()) {
        Color color = image->Tint();
        const ui::Button* button = object.Find<ui::Button>();
        if (button) color = LookOf(*button, color);
        color.a *= visit.effect.alpha;
        PaintImage(*image, area, color, scale);
        if (button && button == ui::EventSystem::Selected()) {
            // An outline of the control's own shape, a little outside it.
            const float grow = 5.0f * scale;
            const Outline shape = OutlineOf(*image, scale);
            // The radius grows with the outline so that its corners stay parallel to the
            // control's: a rounded box at scale 1 goes from 12 to 17.
            Quad({area.x - grow, area.y - grow, area.w + 2 * grow, area.h + 2 * grow},
                 Scaled(kSelectionMark, 1, visit.effect.alpha), shape.mode, shape.radius + grow, 1, 3.0f * scale);
        }
    }
    // Text comes after the image, so a label on the same object lies over its picture.
    if (const ui::Text* text = object.Find<ui::Text>(); text && text->IsRunning()) {
        Color color = text->Tint();
        color.a *= visit.effect.alpha;
        PaintText(text->Content(), text->FontSize() * scale, area, color, static_cast<int>(text->Horizontal()),
                  static_cast<int>(text->Vertical()));
    }
}

void UiPainter::PaintOverlays(const FrameStats* overlay, Area screen) {
    constexpr float kMargin = 10;
    const float line = kOverlayTextPixels * 1.3f;
    if (LogViewer::IsShown()) {
        const auto entries = LogViewer::Lines();
        // At most the last 18 entries are shown. This count never exceeds the size, so the
        // unsigned subtraction in the loop cannot wrap; an empty log leaves a bare panel 20 pixels
        // high.
        const int shown = std::min(static_cast<int>(entries.size()), 18);
        const Area panel{kMargin, screen.h - kMargin - line * static_cast<float>(shown) - 2 * kMargin,
                         screen.w * 0.7f, line * static_cast<float>(shown) + 2 * kMargin};
        Quad(panel, kPanel, Mode::Box, 8);
        float y = panel.y + panel.h - kMargin;
        for (std::size_t i = entries.size() - static_cast<std::size_t>(shown); i < entries.size(); ++i) {
            const Color tint = entries[i].level == LogLevel::Error     ? Color{1, 0.45f, 0.45f}
                               : entries[i].level == LogLevel::Warning ? Color{1, 0.85f, 0.4f}
                                                                       : Color{0.9f, 0.9f, 0.9f};
            PaintText(entries[i].text, kOverlayTextPixels, {panel.x + kMargin, y - line, panel.w, line}, tint, 0, 1);
            y -= line;
        }
    }
    if (overlay) {
        char text[128];
        // The four lines of text match the 4 * line in the panel's height, so the two change
        // together. Text past 127 characters is cut off.
        std::snprintf(text, sizeof text, "frame %.2f ms\nphysics steps %d\ndraw calls %d\nshapes %d",
                      static_cast<double>(overlay->frameMilliseconds), overlay->physicsSteps, overlay->drawCalls,
                      overlay->shapes);
        // Bottom right, clear of the log viewer.
        const Area panel{screen.w - 230 - kMargin, kMargin, 230, 4 * line + 2 * kMargin};
        Quad(panel, kPanel, Mode::Box, 8);
        PaintText(text, kOverlayTextPixels, {panel.x + kMargin, panel.y, panel.w, panel.h}, {0.7f, 1, 0.75f}, 0, 1);
    }
}

int UiPainter::Draw(const RenderTarget& frame, const FrameStats* overlay) {
    if (!program_.IsValid()) return 0;
    vertices_.clear();
    ui::UiTree::Visit(ui::UiOrder::BackToFront, [this](const ui::UiVisit& visit) {
        Visit(visit);
        return true;
    });
    const Area screen{0, 0, static_cast<float>(frame.Width()), static_cast<float>(frame.Height())};
    PaintOverlays(overlay, screen);
    if (vertices_.empty()) return 0;

    frame.Bind();
    program_.Use();
    const Matrix4 projection = PixelProjection({screen.w, screen.h});
    glUniformMatrix4fv(projection_, 1, GL_FALSE, projection.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.Texture());
    glUniform1i(glyphs_, 0);
    // Blending takes the shader's colour as premultiplied. Depth test, culling and stencil test
    // are not set here and stay as earlier drawing left them.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    mesh_->Upload(vertices_);
    // A quad is 4 vertices of 16 floats, so 640 floats make 10 quads.
    mesh_->DrawQuads(0, static_cast<int>(vertices_.size()) / (4 * kFloatsPerVertex));
    return 1;
}

}  // namespace engine
