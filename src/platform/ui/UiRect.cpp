/*
 * Computes an element's rectangle from its anchors, pivot, position and size. LocalArea climbs
 * through ParentArea to the nearest rectangle or root canvas above, and the areas are laid out on
 * the way back in canvas units; ScreenArea then multiplies by the root canvas's scale. No area is
 * cached, so a query pays for the whole chain of parents. The setters go through Change, which
 * reports only real differences to UiChanges.
 */
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiChanges.h"

namespace engine::ui {

namespace {

constexpr Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

const Canvas* RootCanvasOf(const SceneObject& object) {
    const Canvas* canvas = object.FindInParents<Canvas>();
    return canvas ? &canvas->Root() : nullptr;
}

const Canvas* AsRootCanvas(const SceneObject& object) {
    const Canvas* canvas = object.Find<Canvas>();
    return canvas && canvas->IsRoot() ? canvas : nullptr;
}

}  // namespace

// Any layout change may make an element cover the screen, or stop covering it.
void UiRect::Change(Vector2& field, Vector2 value) {
    if (field.x == value.x && field.y == value.y) return;
    field = value;
    UiChanges::Note();
}

void UiRect::SetAnchors(Vector2 min, Vector2 max) {
    Change(anchorMin_, min);
    Change(anchorMax_, max);
}

void UiRect::SetPivot(Vector2 pivot) { Change(pivot_, pivot); }

void UiRect::SetAnchoredPosition(Vector2 position) { Change(anchoredPosition_, position); }

void UiRect::SetSize(Vector2 size) { Change(size_, size); }

void UiRect::Fill(float inset) {
    SetAnchors({0, 0}, {1, 1});
    // Size is added to the anchor span, here the whole parent: an inset of 10 in a parent 800 wide
    // gives 800 - 20 = 780.
    SetSize({-2 * inset, -2 * inset});
    // Whatever the pivot, the inset lands evenly on both sides.
    SetAnchoredPosition({inset * (1 - 2 * pivot_.x), inset * (1 - 2 * pivot_.y)});
}

// A rectangle lays out its subtree from the time it first runs, and even while switched off,
// until it is destroyed.
void UiRect::OnEnable() {
    Component::OnEnable();
    UiChanges::Note();
}

void UiRect::OnDestroy() {
    Component::OnDestroy();
    UiChanges::Note();
}

Bounds UiRect::LocalArea() const {
    // The root canvas covers the screen whatever its own placement says.
    if (const Canvas* canvas = AsRootCanvas(Object())) return canvas->CanvasArea();
    const Canvas* root = nullptr;
    const Bounds parent = ParentArea(root);
    // An empty parent area can be genuine, so the root, not the area, tells whether the element is
    // under a canvas.
    return root ? AreaWithin(parent) : Bounds{};
}

Bounds UiRect::ScreenArea() const {
    const Canvas* root = RootCanvasOf(Object());
    if (!root) return {};
    const float scale = root->Scale();
    const Bounds local = LocalArea();
    return {local.min * scale, local.size * scale};
}

Vector2 UiRect::ScreenPosition() const {
    const Bounds area = ScreenArea();
    return area.min + Mul(area.size, pivot_);
}

void UiRect::SetScreenPosition(Vector2 pixel) {
    const Canvas* root = RootCanvasOf(Object());
    if (!root || !std::isfinite(pixel.x) || !std::isfinite(pixel.y)) return;
    const float scale = root->Scale();
    const Bounds local = LocalArea();
    const Vector2 pivotNow = local.min + Mul(local.size, pivot_);
    // Moves by the gap in canvas units: at scale 2, pixel 300 is 150, so a pivot now at 100 moves
    // by 50.
    SetAnchoredPosition(anchoredPosition_ + (pixel * (1.0f / scale) - pivotNow));
}

Bounds UiRect::ParentArea(const Canvas*& root) const {
    // Objects with neither a rectangle nor a root canvas are passed through, so plain grouping
    // objects do not affect layout.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        const SceneObject& above = t->Object();
        if (const UiRect* rect = above.Find<UiRect>()) {
            root = RootCanvasOf(above);
            return rect->LocalArea();
        }
        if (const Canvas* canvas = AsRootCanvas(above)) {
            root = canvas;
            return canvas->CanvasArea();
        }
    }
    return {};
}

Bounds UiRect::AreaWithin(Bounds parent) const {
    const Vector2 low = parent.min + Mul(parent.size, anchorMin_);
    const Vector2 span = Mul(parent.size, anchorMax_ - anchorMin_);
    // A margin wider than the span gives zero: a span of 50 with size -60 is 0, not -10.
    const Vector2 size{std::max(0.0f, span.x + size_.x), std::max(0.0f, span.y + size_.y)};
    // The pivot is applied to the span first and to the final size after, so resizing grows the
    // element around its pivot. With a parent from 0 to 800, both anchors and the pivot at 0.5,
    // position 20 and size 100, the point is 420 and the area runs from 370 to 470.
    const Vector2 pivotPoint = low + Mul(span, pivot_) + anchoredPosition_;
    return {pivotPoint - Mul(size, pivot_), size};
}

}  // namespace engine::ui
