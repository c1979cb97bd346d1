#include "settings/TouchLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/core/ResetRegistry.h"

namespace settings {
namespace {

using engine::Vector2;
using engine::ui::Bounds;

bool Overlap(const Bounds& a, const Bounds& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

// The box of `side` around `centre`, pulled inside `area` (its middle stays put when the box is
// larger than the area).
Bounds Inside(Vector2 centre, float side, const Bounds& area) {
    auto pull = [](float c, float half, float low, float high) {
        return low + half > high - half ? (low + high) / 2 : std::clamp(c, low + half, high - half);
    };
    const float half = side / 2;
    const Vector2 c{pull(centre.x, half, area.min.x, area.Max().x), pull(centre.y, half, area.min.y, area.Max().y)};
    return {c - Vector2{half, half}, {side, side}};
}

// The nearest box to `wanted` inside `area` that overlaps none of `obstacles`: the box itself,
// or one pushed just clear of them to one side. Kept where it is when nothing fits.
template <std::size_t N>
Bounds Clear(Vector2 wanted, float side, const Bounds& area, const std::array<Bounds, N>& obstacles) {
    const Bounds first = Inside(wanted, side, area);
    auto fits = [&](const Bounds& box) {
        return std::none_of(obstacles.begin(), obstacles.end(), [&](const Bounds& o) { return Overlap(box, o); });
    };
    if (fits(first)) return first;
    // A hair past the edge, so rounding never leaves the pushed box touching into the other.
    const float half = side / 2 + 0.01f;
    Bounds best = first;
    float bestDistance = std::numeric_limits<float>::infinity();
    auto consider = [&](Vector2 centre) {
        const Bounds box = Inside(centre, side, area);
        const Vector2 d = box.Center() - first.Center();
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < bestDistance && fits(box)) {
            bestDistance = distance;
            best = box;
        }
    };
    const Vector2 c = first.Center();
    // Past each obstacle on its own, and past all of them at once, each way.
    float left = c.x, right = c.x, down = c.y, up = c.y;
    for (const Bounds& o : obstacles) {
        consider({o.min.x - half, c.y});
        consider({o.Max().x + half, c.y});
        consider({c.x, o.min.y - half});
        consider({c.x, o.Max().y + half});
        left = std::min(left, o.min.x - half);
        right = std::max(right, o.Max().x + half);
        down = std::min(down, o.min.y - half);
        up = std::max(up, o.Max().y + half);
    }
    consider({left, c.y});
    consider({right, c.y});
    consider({c.x, down});
    consider({c.x, up});
    return best;
}

Vector2 CentreOf(const TouchPlace& place, Vector2 screen, float scale) {
    const Vector2 from = place.offset * scale;
    return {place.right ? screen.x - from.x : from.x, place.top ? screen.y - from.y : from.y};
}

struct InForce {
    TouchLayout layout;
    std::uint64_t changes = 0;
};

InForce& State() {
    static InForce state;
    return state;
}

const bool kReset = engine::ResetRegistry::Register("TouchLayout.current", [] { State() = {}; });

}  // namespace

TouchPlace TouchLayout::At(Vector2 centre, Vector2 screen, float scale) {
    TouchPlace place;
    place.right = centre.x > screen.x / 2;
    place.top = centre.y > screen.y / 2;
    const Vector2 from{place.right ? screen.x - centre.x : centre.x, place.top ? screen.y - centre.y : centre.y};
    place.offset = from * (1 / scale);
    return place;
}

Bounds TouchLayout::PauseArea(Vector2 screen, float scale, engine::ui::Insets insets) {
    const Vector2 reach = (kPauseReach + Vector2{kGap, kGap}) * scale;
    return {{screen.x - insets.right - reach.x, screen.y - insets.top - reach.y}, reach};
}

TouchLayout::Boxes TouchLayout::Placed(Vector2 screen, float scale, engine::ui::Insets insets,
                                       TouchButton moved) const {
    const Bounds area{{insets.left, insets.bottom},
                      {screen.x - insets.left - insets.right, screen.y - insets.bottom - insets.top}};
    const float side = kButtonSide * float(size) / 100 * scale;
    const Bounds pause = PauseArea(screen, scale, insets);
    const TouchPlace& still = moved == TouchButton::Jump ? slow : jump;
    const TouchPlace& going = moved == TouchButton::Jump ? jump : slow;
    const Bounds stillBox = Clear(CentreOf(still, screen, scale), side, area, std::array{pause});
    // Apart by a gap, so two thumbs never press both.
    const float gap = kGap * scale;
    const Bounds keepOff{stillBox.min - Vector2{gap, gap}, stillBox.size + Vector2{2 * gap, 2 * gap}};
    const Bounds goingBox = Clear(CentreOf(going, screen, scale), side, area, std::array{pause, keepOff});
    return moved == TouchButton::Jump ? Boxes{stillBox, goingBox} : Boxes{goingBox, stillBox};
}

void TouchLayout::Take(const Boxes& boxes, Vector2 screen, float scale) {
    slow = At(boxes.slow.Center(), screen, scale);
    jump = At(boxes.jump.Center(), screen, scale);
}

const TouchLayout& TouchLayout::Current() { return State().layout; }

void TouchLayout::Change(const TouchLayout& layout) {
    if (State().layout == layout) return;
    State().layout = layout;
    ++State().changes;
}

std::uint64_t TouchLayout::Changes() { return State().changes; }

}  // namespace settings
