/*
 * Checks where the two touch buttons end up for a given screen, scale, safe area and button size.
 * A layout keeps each place as a distance from a corner in canvas units; Placed turns it into
 * boxes in pixels and moves what does not fit, and Take goes the other way. The tests cover a wide
 * set of awkward places, the rule for which button gives way, and a place carried from one screen
 * to another.
 */
#include "settings/TouchLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::Vector2;
using engine::ui::Bounds;
using settings::TouchButton;
using settings::TouchLayout;
using settings::TouchPlace;

// The interface canvases' scale: half by width, half by height of the 1280 x 720 reference.
float ScaleFor(Vector2 screen) { return std::sqrt(screen.x / 1280 * (screen.y / 720)); }

bool Inside(const Bounds& box, const Bounds& area) {
    // A hundredth of a pixel for rounding, so a button pushed exactly to an edge still counts as
    // inside.
    constexpr float kSlack = 0.01f;
    return box.min.x >= area.min.x - kSlack && box.min.y >= area.min.y - kSlack &&
           box.Max().x <= area.Max().x + kSlack && box.Max().y <= area.Max().y + kSlack;
}

// Boxes that only touch count as apart. One clear axis is enough, hence the four sides joined by
// or.
bool Apart(const Bounds& a, const Bounds& b) {
    return a.Max().x <= b.min.x || b.Max().x <= a.min.x || a.Max().y <= b.min.y || b.Max().y <= a.min.y;
}

TEST(TouchLayout, ButtonsStayOnScreenApartAndOffThePauseButtonAtEveryWindowSize) {
    const Vector2 screens[] = {{960, 540}, {1280, 720}, {720, 1600}, {2560, 1080}};
    const int sizes[] = {70, 100, 150};
    // The flags choose the corner from which the offset is measured. Most rows ask for something
    // impossible, so Placed has to find another spot.
    const struct {
        const char* name;
        TouchPlace slow;
        TouchPlace jump;
    } places[] = {
        {"defaults", TouchLayout{}.slow, TouchLayout{}.jump},
        {"far off the screen", {true, true, {4096, 4096}}, {false, false, {4096, 0}}},
        {"both on one spot", {false, false, {300, 200}}, {false, false, {300, 200}}},
        {"on the pause button", {true, true, {60, 57}}, {true, true, {0, 0}}},
        {"in the middle", {false, true, {640, 360}}, {true, false, {640, 360}}},
    };
    for (const Vector2 screen : screens) {
        // For 960 x 540 this is 0.75; for 2560 x 1080 it is the root of 2 * 1.5, about 1.73.
        const float scale = ScaleFor(screen);
        const Bounds area{{0, 0}, screen};
        const Bounds pause = TouchLayout::PauseArea(screen, scale, {});
        for (const int size : sizes) {
            for (const auto& place : places) {
                // Each place is tried with either button as the moved one, since that decides
                // which of the two gives way.
                for (const TouchButton moved : {TouchButton::Jump, TouchButton::Slow}) {
                    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + " at " +
                                 std::to_string(size) + " %, " + place.name +
                                 (moved == TouchButton::Jump ? ", jump moved" : ", slow moved"));
                    TouchLayout layout;
                    layout.size = size;
                    layout.slow = place.slow;
                    layout.jump = place.jump;
                    const auto boxes = layout.Placed(screen, scale, {}, moved);
                    // The side must stay as asked even where room is short: 210 at 70 % and scale
                    // 0.75 is 110.25 pixels.
                    EXPECT_NEAR(boxes.jump.size.x, TouchLayout::kButtonSide * size / 100 * scale, 0.01f);
                    EXPECT_TRUE(Inside(boxes.jump, area));
                    EXPECT_TRUE(Inside(boxes.slow, area));
                    EXPECT_TRUE(Apart(boxes.jump, boxes.slow));
                    EXPECT_TRUE(Apart(boxes.jump, pause));
                    EXPECT_TRUE(Apart(boxes.slow, pause));
                }
            }
        }
    }
}

TEST(TouchLayout, PlacesThatFitAreKeptAndOnlyTheMovedButtonGivesWay) {
    const Vector2 screen{1280, 720};
    TouchLayout layout;
    auto boxes = layout.Placed(screen, 1, {});
    EXPECT_EQ(boxes.slow.Center(), (Vector2{153, 153})) << "the default corners, 48 units in";
    EXPECT_EQ(boxes.jump.Center(), (Vector2{1280 - 153, 153}));

    // Jump dropped onto Slow: Slow stays, Jump goes just clear of it.
    layout.jump = {false, false, {180, 153}};
    boxes = layout.Placed(screen, 1, {}, TouchButton::Jump);
    EXPECT_EQ(boxes.slow.Center(), (Vector2{153, 153}));
    EXPECT_TRUE(Apart(boxes.jump, boxes.slow));
    // Jump goes sideways from 180 until half a button on each side, 210 in all, and the gap lie
    // between the centres.
    EXPECT_NEAR(boxes.jump.Center().x, 153 + 210 + TouchLayout::kGap, 0.1f) << "the nearest free spot";
    // The same layout with Slow as the moved button: now Jump keeps the contested spot and Slow
    // has to go.
    boxes = layout.Placed(screen, 1, {}, TouchButton::Slow);
    EXPECT_EQ(boxes.jump.Center(), (Vector2{180, 153}));
}

TEST(TouchLayout, ASafeAreaInsetKeepsTheButtonsOutOfItAndAPlaceHoldsAcrossSizes) {
    const Vector2 screen{2560, 1080};
    const float scale = ScaleFor(screen);
    const engine::ui::Insets notch{100, 60, 40, 0};
    const auto boxes = TouchLayout{}.Placed(screen, scale, notch);
    // The area is a corner and a size: 100 is kept free on the left, 60 on the right and 40 below,
    // so x ends at 2500 and y at 1080.
    EXPECT_TRUE(Inside(boxes.slow, {{100, 40}, {2560 - 160, 1080 - 40}}));
    EXPECT_TRUE(Inside(boxes.jump, {{100, 40}, {2560 - 160, 1080 - 40}}));

    // A place taken on one screen keeps its corner and its distance from it in canvas units.
    TouchLayout taken;
    // Slow's centre is 205, 165 and Jump's 765, 395 on a 960 x 540 screen, which makes their
    // corners bottom left and top right.
    taken.Take({{{100, 60}, {210, 210}}, {{960 - 300, 540 - 250}, {210, 210}}}, {960, 540}, 0.75f);
    EXPECT_FALSE(taken.slow.right);
    EXPECT_FALSE(taken.slow.top);
    EXPECT_TRUE(taken.jump.right);
    EXPECT_TRUE(taken.jump.top);
    const auto wide = taken.Placed({1920, 1080}, 1.5f, {});
    // Jump's centre was 195 pixels from the right edge, or 260 units at scale 0.75; at scale 1.5
    // that is 390 pixels, so x is 1530.
    EXPECT_NEAR(wide.jump.Center().x, 1920 - (300 - 105) / 0.75f * 1.5f, 0.01f);
    EXPECT_NEAR(wide.slow.Center().x, (100 + 105) / 0.75f * 1.5f, 0.01f);
    EXPECT_NEAR(wide.slow.Center().y, (60 + 105) / 0.75f * 1.5f, 0.01f);
}

}  // namespace
