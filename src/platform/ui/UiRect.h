#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Bounds.h"

namespace engine::ui {

class Canvas;

// Where an interface element sits, relative to the rectangle of the nearest element above it
// (or of the canvas). Anchors are fractions of that rectangle: when the two anchors meet the
// element hangs from a point, when they differ its edges stretch with the parent. The pivot,
// a fraction of the element's own size, is the point that the anchored position moves from
// the anchors' reference point.
class UiRect : public Component {
public:
    [[nodiscard]] Vector2 AnchorMin() const { return anchorMin_; }
    [[nodiscard]] Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetAnchors(Vector2 point) { SetAnchors(point, point); }

    [[nodiscard]] Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);

    [[nodiscard]] Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 position);

    // Added to the span between the anchors: the whole size when they meet, a margin when they
    // stretch (negative to inset).
    [[nodiscard]] Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);

    // Anchors at the parent's corners, so the element covers it less `inset` on every side.
    void Fill(float inset = 0);

    // In canvas units of the root canvas; sizes never go below zero.
    [[nodiscard]] Bounds LocalArea() const;
    // The area this element takes inside a parent area given in canvas units, for walks that
    // lay out top-down.
    [[nodiscard]] Bounds AreaWithin(Bounds parent) const;
    // In screen pixels; empty when the element is not under a canvas.
    [[nodiscard]] Bounds ScreenArea() const;

    // The pivot's place on the screen, and moving the element so the pivot lands on a screen
    // point (for instance where the camera projects a world position).
    [[nodiscard]] Vector2 ScreenPosition() const;
    void SetScreenPosition(Vector2 pixel);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Stores a layout value, noting a change when it differs.
    static void Change(Vector2& field, Vector2 value);
    // The rectangle this element is laid out in, in canvas units, and the canvas it is under.
    [[nodiscard]] Bounds ParentArea(const Canvas*& root) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 size_{100, 100};
};

}  // namespace engine::ui
