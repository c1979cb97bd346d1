/*
 * Draws interface elements and judges them by the pixels of the finished frame: which share of a
 * filled image shows, where text leaves ink, and how the selection mark follows a button. SetUp
 * puts a canvas into the scene, Make hangs one graphic under it at a given pixel, and Pixel reads
 * the frame back in the same coordinates. The last test stands outside the fixture and opens its
 * own window to see loading failures logged.
 */
#include "platform/core/Log.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/RenderScene.h"
#include "platform/render/ShaderProgram.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

using engine::Color;
using engine::LogCapture;
using engine::LogLevel;
using engine::SceneObject;
using engine::Vector2;
using rendertest::Near;
namespace ui = engine::ui;

namespace {

class InterfaceDrawing : public rendertest::RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        auto& root = SceneObject::Create("Canvas");
        root.Attach<ui::Canvas>();
        root.Attach<ui::UiRect>();
        canvas = &root;
    }

    template <typename Graphic>
    Graphic& Make(Vector2 min, Vector2 size, Color tint) {
        auto& object = SceneObject::Create("Element", &canvas->GetTransform());
        auto& rect = object.Attach<ui::UiRect>();
        // With anchor and pivot both at the lower-left corner, the anchored position is the
        // element's own corner: an image at {100, 60} sized {60, 60} covers x 100 to 159 and y 60
        // to 119.
        rect.SetAnchors({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(min);
        rect.SetSize(size);
        auto& graphic = object.Attach<Graphic>();
        graphic.SetTint(tint);
        return graphic;
    }

    // Pixels from the lower-left corner.
    static Color Pixel(const std::vector<std::uint8_t>& rgba, int x, int y) {
        // The frame's rows run from the top down, so y is flipped and y 0 reads the last row. Each
        // pixel takes four bytes, of which the alpha is dropped.
        const int row = static_cast<int>(kSize.y) - 1 - y;
        const std::size_t i = (static_cast<std::size_t>(row) * static_cast<std::size_t>(kSize.x) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f};
    }

    SceneObject* canvas = nullptr;
    const Color background{0.1f, 0.1f, 0.15f};
};

TEST_F(InterfaceDrawing, FilledImagesShowTheirShareOnly) {
    struct Case {
        ui::FillMethod method;
        Vector2 shown, hidden;  // offsets inside a 60 x 60 image
    };
    // Each partial fill hides its point in the half that an amount of 0.5 leaves out. A whole
    // image ignores the amount, so its hidden point lies outside the rectangle instead.
    const Case cases[] = {
        {ui::FillMethod::Whole, {50, 50}, {-5, -5}},
        {ui::FillMethod::Horizontal, {10, 30}, {50, 30}},
        {ui::FillMethod::Vertical, {30, 10}, {30, 50}},
        {ui::FillMethod::Radial, {50, 10}, {10, 50}},  // half: clockwise from twelve to six
    };
    for (const Case& c : cases) {
        auto& image = Make<ui::Image>({100, 60}, {60, 60}, {1, 0.5f, 0});
        image.SetFill(c.method);
        image.SetFillAmount(0.5f);
        const auto frame = Frame();
        EXPECT_TRUE(Near(Pixel(frame, 100 + static_cast<int>(c.shown.x), 60 + static_cast<int>(c.shown.y)), {1, 0.5f, 0}))
            << static_cast<int>(c.method);
        EXPECT_TRUE(Near(Pixel(frame, 100 + static_cast<int>(c.hidden.x), 60 + static_cast<int>(c.hidden.y)), background))
            << static_cast<int>(c.method);
        image.Object().Destroy();
        engine::Engine::RunFrame();
    }
}

TEST_F(InterfaceDrawing, TextInksItsRectangleOnlyAndFadesWithItsTint) {
    auto& text = Make<ui::Text>({20, 60}, {280, 60}, {1, 1, 1});
    text.SetContent("Wisprun");
    text.SetFontSize(40);
    auto inked = [&](const std::vector<std::uint8_t>& frame) {
        int count = 0;
        for (int y = 0; y < static_cast<int>(kSize.y); ++y) {
            for (int x = 0; x < static_cast<int>(kSize.x); ++x) {
                // White ink gives a red near 1 and the background 0.1, so 0.6 counts only pixels
                // that are mostly ink.
                if (Pixel(frame, x, y).r > 0.6f) {
                    ++count;
                    EXPECT_TRUE(x >= 20 && x < 300 && y >= 60 && y < 120) << x << "," << y;
                }
            }
        }
        return count;
    };
    EXPECT_GT(inked(Frame()), 300);
    text.SetTint({1, 1, 1, 0});
    EXPECT_EQ(inked(Frame()), 0);
}

// The selection mark outlines the control's own shape: along the whole of a wide rounded
// button, not a circle as tall as the button around its middle.
TEST_F(InterfaceDrawing, TheSelectionMarkOutlinesTheButtonsShape) {
    auto& face = Make<ui::Image>({60, 60}, {200, 60}, {0.1f, 0.2f, 0.9f});
    face.SetShape("RoundedBox");
    auto& button = face.Object().Attach<ui::Button>();
    // The button becomes selected during a frame, without input, so one has to run before the
    // check.
    engine::Engine::RunFrame();
    ASSERT_EQ(ui::EventSystem::Selected(), &button);
    const auto frame = Frame();
    auto marked = [&](int x, int y) {
        const Color c = Pixel(frame, x, y);
        // The face's red of 0.1 and blue of 0.9 fail both conditions; the background's red of 0.1
        // fails the first.
        return c.r > 0.8f && c.b < 0.7f;
    };
    // The face covers x 60 to 260 and y 60 to 120, so the marked points lie 3 or 4 pixels outside
    // its edges.
    EXPECT_TRUE(marked(56, 90)) << "beside the left end";
    EXPECT_TRUE(marked(263, 90)) << "beside the right end";
    EXPECT_TRUE(marked(80, 123)) << "above, near the left end";
    EXPECT_TRUE(marked(160, 56)) << "below the middle";
    EXPECT_FALSE(marked(160, 90)) << "the face itself";
    EXPECT_FALSE(marked(45, 90)) << "clear of the button";
    EXPECT_FALSE(marked(57, 57)) << "the corner is rounded";
}

TEST(RenderFailures, MissingFontAndBrokenShaderAreLoggedAndLeftOut) {
    ASSERT_TRUE(engine::Window::Open({}, false));
    {
        // The inner scope ends the atlas and the program before the window closes, so whatever
        // they hold is released while the window is still open.
        LogCapture log;
        engine::GlyphAtlas atlas;
        EXPECT_FALSE(atlas.Load("/nonexistent/font.ttf"));
        EXPECT_EQ(atlas.Find(U'A'), nullptr);
        const engine::ShaderProgram broken("broken", "#version 330 core\nvoid main() { nonsense; }",
                                           "#version 330 core\nvoid main() {}");
        EXPECT_FALSE(broken.IsValid());
        EXPECT_FALSE(broken.Use());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "font.ttf"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"broken\" does not compile"));
    }
    engine::Window::Close();
}

}  // namespace
