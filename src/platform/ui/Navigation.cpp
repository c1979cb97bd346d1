#include "platform/ui/Navigation.h"

#include <cmath>
#include <limits>

#include "platform/scene/SceneObject.h"
#include "platform/ui/InputReach.h"
#include "platform/ui/UiRect.h"

namespace engine::ui {

namespace {

// Explicit links can form loops; a few hops are more than any screen needs.
constexpr int kMaxHops = 32;
// Closer than this along the direction is beside, not beyond.
constexpr float kMinAdvance = 0.5f;

Vector2 Heading(NavDirection direction) {
    switch (direction) {
        case NavDirection::Up: return {0, 1};
        case NavDirection::Down: return {0, -1};
        case NavDirection::Left: return {-1, 0};
        case NavDirection::Right: return {1, 0};
    }
    return {};
}

Vector2 CentreOf(const SceneObject& object) {
    const UiRect* rect = object.Find<UiRect>();
    return rect ? rect->ScreenArea().Center() : Vector2{};
}

// The nearest usable button in reach whose centre lies in `direction` from `from`'s centre;
// distance across the direction counts double, so moves keep to rows and columns.
Button* Nearest(const Button& from, NavDirection direction) {
    const Vector2 origin = CentreOf(from.Object());
    const Vector2 heading = Heading(direction);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    InputReach::Visit([&](const UiVisit& visit) {
        Button* button = visit.object.Find<Button>();
        if (!button || button == &from || !visit.effect.interactable) return true;
        if (!button->IsInteractable() || !button->IsRunning()) return true;
        const Vector2 offset = visit.area.Center() - origin;
        const float advance = offset.x * heading.x + offset.y * heading.y;
        if (!(advance >= kMinAdvance)) return true;
        const float across = std::fabs(offset.x * heading.y - offset.y * heading.x);
        const float score = advance + 2 * across;
        if (score <= bestScore) {  // walking front to back: a tie goes to the one drawn first
            bestScore = score;
            best = button;
        }
        return true;
    });
    return best;
}

}  // namespace

Button* Navigation::Next(const Button& from, NavDirection direction) {
    const Button* current = &from;
    for (int hop = 0; hop < kMaxHops; ++hop) {
        Button* explicitNext = current->Neighbour(direction);
        Button* candidate = explicitNext ? explicitNext : Nearest(*current, direction);
        if (!candidate || candidate == &from) return nullptr;
        if (candidate->IsUsable() && InputReach::Reaches(candidate->Object())) return candidate;
        current = candidate;
    }
    return nullptr;
}

}  // namespace engine::ui
