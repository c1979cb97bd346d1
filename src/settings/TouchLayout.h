#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/ui/Bounds.h"
#include "platform/ui/Screen.h"

namespace settings {

// Where a touch button sits: its middle, in canvas units in from the screen corner it hangs
// from, so it keeps its place against that corner at every window size.
struct TouchPlace {
    bool right = false;
    bool top = false;
    engine::Vector2 offset;
    bool operator==(const TouchPlace&) const = default;
};

enum class TouchButton { Slow, Jump };

// The on-screen Jump and Slow buttons' size and places, as stored. On any screen they are
// shown inside its safe area, apart from each other and from the pause button (Placed).
struct TouchLayout {
    static constexpr const char* kStoreKey = "Settings.Touch";
    static constexpr int kMinSize = 70;
    static constexpr int kMaxSize = 150;
    static constexpr int kSizeStep = 10;
    static constexpr float kButtonSide = 210;  // canvas units at 100 %
    static constexpr float kMaxOffset = 4096;
    // The pause button's reach from the top-right corner, and the room kept around it.
    static constexpr engine::Vector2 kPauseReach{120, 114};
    static constexpr float kGap = 12;

    int size = 100;  // percent, kMinSize..kMaxSize in steps of kSizeStep
    TouchPlace slow{false, false, {153, 153}};
    TouchPlace jump{true, false, {153, 153}};
    bool operator==(const TouchLayout&) const = default;

    struct Boxes {
        engine::ui::Bounds slow;
        engine::ui::Bounds jump;
    };
    // The buttons in screen pixels for a screen of `screen` pixels drawn at `scale` pixels a
    // canvas unit. `moved` gives way when the two would overlap; the other keeps its place.
    [[nodiscard]] Boxes Placed(engine::Vector2 screen, float scale, engine::ui::Insets insets,
                               TouchButton moved = TouchButton::Jump) const;
    // The places that put the buttons' middles at `boxes`' middles.
    void Take(const Boxes& boxes, engine::Vector2 screen, float scale);
    // The place whose button's middle is at `centre`, hung from the nearest corner.
    [[nodiscard]] static TouchPlace At(engine::Vector2 centre, engine::Vector2 screen, float scale);
    [[nodiscard]] TouchPlace& Of(TouchButton button) { return button == TouchButton::Jump ? jump : slow; }
    [[nodiscard]] static engine::ui::Bounds PauseArea(engine::Vector2 screen, float scale, engine::ui::Insets insets);

    // The layout the game shows now: the settings put one in force, the touch controls follow.
    [[nodiscard]] static const TouchLayout& Current();
    static void Change(const TouchLayout& layout);
    // Counts the changes, so the controls lay themselves out only after one.
    [[nodiscard]] static std::uint64_t Changes();
};

}  // namespace settings
