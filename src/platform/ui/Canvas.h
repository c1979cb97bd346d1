#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Bounds.h"

namespace engine::ui {

// The root of an interface drawn over the screen. Elements below it are laid out in canvas
// units, which the scale turns into pixels. A canvas under another canvas only switches its
// subtree on and off; order and scale come from the root.
class Canvas : public Component {
public:
    // Higher orders are drawn later and so sit in front.
    [[nodiscard]] int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order);

    // With a reference resolution the layout is authored for that screen and scaled to the real
    // one; `matchHeight` blends between following the width (0) and the height (1). Without one
    // (zero) a canvas unit is a pixel.
    [[nodiscard]] Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution, float matchHeight = 0.5f);
    [[nodiscard]] float MatchHeight() const { return matchHeight_; }

    // Pixels per canvas unit: always positive and finite.
    [[nodiscard]] float Scale() const;
    // The whole screen, in canvas units, for the elements directly below the root.
    [[nodiscard]] Bounds CanvasArea() const;

    [[nodiscard]] bool IsRoot() const;
    // The root canvas this one belongs to (itself when it is one).
    [[nodiscard]] const Canvas& Root() const;
    // Ties of sort order go to the canvas created first.
    [[nodiscard]] std::uint64_t CreationSerial() const { return serial_; }

    // Running canvases, root and nested, from the back to the front.
    static const std::vector<Canvas*>& InDrawingOrder();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int sortOrder_ = 0;
    Vector2 referenceResolution_{};
    float matchHeight_ = 0.5f;
    std::uint64_t serial_ = 0;
};

}  // namespace engine::ui
