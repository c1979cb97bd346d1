/*
 * Checks how anchors, pivot, position, size and canvas scale combine into an area in screen
 * pixels, measured from the lower left corner. Tests change the layout or the screen and read
 * ScreenArea straight away, so results must follow changes without a frame in between. Expected
 * areas are written as the lower left corner and then the size, not as two corners. The screen
 * size is shared static state, and the first table relies on 1280 by 720.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/Screen.h"
#include "platform/ui/UiRect.h"
#include "UiTestScene.h"

using engine::SceneObject;
using engine::Vector2;
using engine::ui::Bounds;
using engine::ui::Screen;

namespace {

class Layout : public uitest::UiScene {};

// The size is added to the span between the anchors. With both anchors on one point it is the
// element's own size; with anchors apart it is a difference, and a negative one makes an inset.
struct Placement {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Bounds expected;
};

TEST_F(Layout, AnchorsPivotPositionAndSizeGiveTheScreenArea) {
    // Along the bottom, the width is 1280 - 40 = 1240, and a pivot at the middle puts its left
    // edge at 640 - 620 = 20. In the last case 1280 - 2000 is negative, so the width stops at zero
    // and the element sits at x = 640.
    const Placement cases[] = {
        {"point at the centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {{590, 335}, {100, 50}}},
        {"point at lower left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {100, 50}}},
        {"top right, pivot top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {{1170, 660}, {100, 50}}},
        {"pivot moves the box, not the anchor", {0, 0}, {0, 0}, {1, 0.5f}, {200, 100}, {100, 50}, {{100, 75}, {100, 50}}},
        {"stretch both ways, inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {{10, 10}, {1260, 700}}},
        {"stretch along the bottom", {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {-40, 80}, {{20, 5}, {1240, 80}}},
        {"stretch up the right edge", {1, 0}, {1, 1}, {1, .5f}, {0, 0}, {60, 0}, {{1220, 0}, {60, 720}}},
        {"inset larger than the span gives nothing", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-2000, -10}, {{640, 5}, {0, 710}}},
    };
    auto& canvas = MakeCanvas("canvas");
    auto& rect = MakeRect("element", canvas);
    for (const Placement& c : cases) {
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSize(c.size);
        EXPECT_EQ(rect.ScreenArea(), c.expected) << c.what;
    }
}

TEST_F(Layout, NestedElementsFollowTheirParentAndSkipPlainObjects) {
    auto& canvas = MakeCanvas("canvas");
    auto& panel = MakeRect("panel", canvas, {100, 100}, {400, 200});
    // An object without a rectangle in between passes its parent's area through.
    auto& folder = SceneObject::Create("folder", &panel.GetTransform());
    auto& corner = SceneObject::Create("corner", &folder.GetTransform()).Attach<engine::ui::UiRect>();
    // Anchor and pivot both at the upper right pin the corner there. The panel ends at (500, 300),
    // so a 50 by 50 element starts at (450, 250), and filling it with a margin of 5 on each side
    // leaves 40 by 40.
    corner.SetAnchors({1, 1});
    corner.SetPivot({1, 1});
    corner.SetSize({50, 50});
    auto& inner = MakeRect("inner", corner);
    inner.Fill(5);

    EXPECT_EQ(corner.ScreenArea(), (Bounds{{450, 250}, {50, 50}}));
    EXPECT_EQ(inner.ScreenArea(), (Bounds{{455, 255}, {40, 40}}));
    panel.SetAnchoredPosition({0, 0});
    panel.SetSize({100, 100});
    EXPECT_EQ(inner.ScreenArea(), (Bounds{{55, 55}, {40, 40}})) << "no stale layout after the parent moves";
}

struct Scaling {
    Vector2 screen, reference;
    float matchHeight;
    float scale;
};

TEST_F(Layout, ReferenceResolutionScalesTheWholeCanvas) {
    // On a 1280 by 1440 screen the width ratio is 1 and the height ratio 2. A match of 0 takes the
    // first, 1 the second, and 0.5 their geometric mean, the square root of 2 and not 1.5.
    const Scaling cases[] = {
        {{2560, 1440}, {1280, 720}, 0.5f, 2.0f},
        {{1280, 1440}, {1280, 720}, 0.0f, 1.0f},
        {{1280, 1440}, {1280, 720}, 1.0f, 2.0f},
        {{1280, 1440}, {1280, 720}, 0.5f, std::sqrt(2.0f)},
        {{640, 360}, {0, 0}, 0.5f, 1.0f},  // no reference: a unit is a pixel
    };
    auto& canvas = MakeCanvas("canvas");
    auto& box = MakeRect("box", canvas, {10, 20}, {100, 50});
    auto& cover = MakeRect("cover", canvas);
    // Stretching cancels the scale: the canvas is measured in units, screen size divided by scale,
    // and multiplied back for the area.
    cover.Fill();
    for (const Scaling& c : cases) {
        Screen::SetSize(c.screen);
        canvas.SetReferenceResolution(c.reference, c.matchHeight);
        EXPECT_NEAR(canvas.Scale(), c.scale, 1e-5f);
        const Bounds area = box.ScreenArea();
        EXPECT_NEAR(area.min.x, 10 * c.scale, 1e-3f);
        EXPECT_NEAR(area.size.y, 50 * c.scale, 1e-3f);
        EXPECT_NEAR(cover.ScreenArea().size.x, c.screen.x, 1e-2f) << "a stretched element still covers the screen";
        EXPECT_NEAR(cover.ScreenArea().size.y, c.screen.y, 1e-2f);
    }
}

TEST_F(Layout, ScreenPositionPlacesThePivotOnAPixel) {
    Screen::SetSize({2560, 1440});
    auto& canvas = MakeCanvas("canvas");
    canvas.SetReferenceResolution({1280, 720});
    auto& panel = MakeRect("panel", canvas, {100, 100}, {400, 200});
    auto& gauge = MakeRect("gauge", panel, {0, 0}, {40, 10});
    gauge.SetAnchors({1, 1});
    gauge.SetPivot({0.5f, 0});

    gauge.SetScreenPosition({300, 200});
    EXPECT_EQ(gauge.ScreenPosition(), (Vector2{300, 200}));
    // The scale is 2, so 40 by 10 units become 80 by 20 pixels, and the pivot at the middle of the
    // lower edge puts the left side at 300 - 40 = 260.
    EXPECT_EQ(gauge.ScreenArea(), (Bounds{{260, 200}, {80, 20}}));
    // Only x is not finite, yet y is not taken either: the point is accepted or ignored as a
    // whole.
    gauge.SetScreenPosition({NAN, 5});
    EXPECT_EQ(gauge.ScreenPosition(), (Vector2{300, 200})) << "a non-finite point is ignored";
}

TEST_F(Layout, DegenerateScreensAndElementsOutsideACanvasAreEmpty) {
    auto& loose = SceneObject::Create("loose").Attach<engine::ui::UiRect>();
    EXPECT_EQ(loose.ScreenArea(), Bounds{});
    // Without a canvas there is no area to work the position back from, so the call leaves the
    // anchored position at zero.
    loose.SetScreenPosition({10, 10});
    EXPECT_EQ(loose.AnchoredPosition(), (Vector2{0, 0}));

    auto& canvas = MakeCanvas("canvas");
    canvas.SetReferenceResolution({1280, 720});
    auto& box = MakeRect("box", canvas, {10, 10}, {100, 100});
    Screen::SetSize({0, -5});
    // A screen without area gives no usable ratio, so the scale falls back to 1 and the box keeps
    // its size in units.
    EXPECT_EQ(canvas.Scale(), 1.0f);
    EXPECT_EQ(box.ScreenArea(), (Bounds{{10, 10}, {100, 100}}));
    Screen::SetSize({NAN, 720});
    // The components are handled separately: NaN becomes 0 while 720 is kept, so no NaN can spread
    // into the layout.
    EXPECT_EQ(Screen::Size(), (Vector2{0, 720}));
    EXPECT_TRUE(std::isfinite(box.ScreenArea().min.x));
}

}  // namespace
