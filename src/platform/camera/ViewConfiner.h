#pragma once

#include <concepts>
#include <functional>
#include <vector>

#include "platform/camera/ViewFitRegion.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

// Keeps a virtual camera's view, where it meets the play plane, inside a polygon of world
// points. Disabling the component lets the camera go anywhere. How concave bounds are handled
// is told at ViewFitRegion.
class ViewConfiner : public Component {
public:
    // The most corners bounds may have: the fit region's set-up grows with their square.
    static constexpr std::size_t kMaxCorners = 256;

    // Corners in either winding; repeated neighbours (and a last corner equal to the first)
    // are dropped. Fewer than three corners or more than kMaxCorners, a value that is not
    // finite, no area or crossing edges are refused with a logged error, and the view is then
    // unbounded.
    void SetBounds(std::vector<Vector2> corners);
    // Bounds read from a component whenever the view is confined, so they follow it as it
    // moves (a polygon collider under a level that turns). The component offers
    // `WorldPoints()`, its corners in world space; they are checked as above whenever they
    // change. Once the component is gone the view is unbounded.
    template <typename Source>
        requires requires(const Source& s) {
            { s.WorldPoints() } -> std::convertible_to<const std::vector<Vector2>&>;
        }
    void TrackBounds(Source& source) {
        Track([ref = Ref<Source>(source)]() -> const std::vector<Vector2>* {
            const Source* s = ref.Get();
            return s ? &s->WorldPoints() : nullptr;
        });
    }
    void ClearBounds();
    [[nodiscard]] bool HasBounds() const { return !bounds_.empty(); }
    // Counter-clockwise, as of the last confinement for tracked bounds.
    [[nodiscard]] const std::vector<Vector2>& Bounds() const { return bounds_; }

    // The centre nearest to `centre` at which a view of `halfSize`, rolled by `rollDegrees`
    // about the view axis, lies inside the bounds. A view larger than the bounds is shrunk
    // until it fits, so it is centred along each direction in which it cannot fit.
    [[nodiscard]] Vector2 Confine(Vector2 centre, Vector2 halfSize, float rollDegrees);

private:
    using CornerSource = std::function<const std::vector<Vector2>*()>;
    void Track(CornerSource source);
    // Tidies and checks bounds_ in place; empties it when refused.
    void Adopt();
    void FollowTracked();
    void Rebuild(Vector2 halfSize, float rollDegrees);
    void BuildScaled(float scale);

    std::vector<Vector2> bounds_;
    CornerSource tracked_;
    std::vector<Vector2> trackedCorners_;  // as last read, to notice a change
    bool trackedRead_ = false;
    ViewFitRegion region_;
    bool built_ = false;
    Vector2 builtHalfSize_;
    float builtRoll_ = 0;
    bool warnedTooSmall_ = false;
};

}  // namespace engine
