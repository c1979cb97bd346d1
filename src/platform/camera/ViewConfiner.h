#pragma once

#include <vector>

#include "platform/camera/ViewFitRegion.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace engine {

// Keeps a virtual camera's view, where it meets the play plane, inside a polygon of world
// points. Disabling the component lets the camera go anywhere. How concave bounds are handled
// is told at ViewFitRegion.
class ViewConfiner : public Component {
public:
    // Corners in either winding; repeated neighbours (and a last corner equal to the first)
    // are dropped. Fewer than three corners, a value that is not finite, no area or crossing
    // edges are refused with a logged error, and the view is then unbounded.
    void SetBounds(std::vector<Vector2> corners);
    void ClearBounds();
    [[nodiscard]] bool HasBounds() const { return !bounds_.empty(); }
    // Counter-clockwise.
    [[nodiscard]] const std::vector<Vector2>& Bounds() const { return bounds_; }

    // The centre nearest to `centre` at which a view of `halfSize`, rolled by `rollDegrees`
    // about the view axis, lies inside the bounds. A view larger than the bounds is shrunk
    // until it fits, so it is centred along each direction in which it cannot fit.
    [[nodiscard]] Vector2 Confine(Vector2 centre, Vector2 halfSize, float rollDegrees);

private:
    void Rebuild(Vector2 halfSize, float rollDegrees);
    void BuildScaled(float scale);

    std::vector<Vector2> bounds_;
    ViewFitRegion region_;
    bool built_ = false;
    Vector2 builtHalfSize_;
    float builtRoll_ = 0;
    bool warnedTooSmall_ = false;
};

}  // namespace engine
