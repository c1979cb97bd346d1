/*
 * Keeps a rolled rectangular view inside a polygon by moving its centre. Bounds come as a fixed
 * list or from a callback read on each Confine, and both go through Adopt, which cleans, checks
 * and orients them. Confine answers with the nearest point of region_, which is rebuilt only when
 * the bounds, view size or roll change. Without usable bounds the centre comes back unchanged.
 */
#include "platform/camera/ViewConfiner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/camera/PlaneGeometry.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// Changes below these keep the region built for the view before.
constexpr float kSizeTolerance = 1e-4f;
// In degrees, as it is compared before the conversion to radians.
constexpr float kRollTolerance = 1e-3f;
// Halvings in the search for the largest view that fits too-small bounds.
constexpr int kShrinkSteps = 16;

bool Refuse(const std::string& why) {
    Log::Error("ViewConfiner: bounds refused (" + why + "); the view is unbounded");
    return false;
}

bool Acceptable(const std::vector<Vector2>& corners) {
    // Must come first: a NaN area would compare false against the limit below and slip through.
    for (const Vector2& p : corners) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return Refuse("a corner is not a number");
    }
    if (corners.size() < 3 || corners.size() > ViewConfiner::kMaxCorners) {
        return Refuse(std::to_string(corners.size()) + " distinct corners, not 3 to " +
                      std::to_string(ViewConfiner::kMaxCorners));
    }
    if (std::fabs(plane::SignedArea(corners)) <= 1e-6f) return Refuse("no area");
    if (!plane::IsSimple(corners)) return Refuse("edges cross");
    return true;
}

}  // namespace

void ViewConfiner::SetBounds(std::vector<Vector2> corners) {
    // Also drops a tracked source, which would otherwise replace these corners at the next
    // Confine.
    ClearBounds();
    bounds_ = std::move(corners);
    Adopt();
}

void ViewConfiner::Track(CornerSource source) {
    ClearBounds();
    tracked_ = std::move(source);
    FollowTracked();
}

void ViewConfiner::ClearBounds() {
    bounds_.clear();
    tracked_ = nullptr;
    trackedCorners_.clear();
    trackedRead_ = false;
    built_ = false;
    warnedTooSmall_ = false;
}

void ViewConfiner::Adopt() {
    built_ = false;
    // unique removes only neighbouring repeats; the loop after it handles a last corner that
    // repeats the first. A, B, C, C, A becomes A, B, C.
    bounds_.erase(std::unique(bounds_.begin(), bounds_.end()), bounds_.end());
    while (bounds_.size() > 1 && bounds_.back() == bounds_.front()) bounds_.pop_back();
    if (!Acceptable(bounds_)) {
        bounds_.clear();
        return;
    }
    // Brings the corners into counter-clockwise order, the same as the view's corners in
    // BuildScaled.
    if (plane::SignedArea(bounds_) < 0) std::reverse(bounds_.begin(), bounds_.end());
}

void ViewConfiner::FollowTracked() {
    const std::vector<Vector2>* corners = tracked_();
    if (!corners) {
        bounds_.clear();
        return;
    }
    // Compared before copying: still bounds cost no copy and no rebuild.
    if (trackedRead_ && *corners == trackedCorners_) return;
    trackedRead_ = true;
    // The list is kept as read, because Adopt may change bounds_ and a comparison with that would
    // see a difference every time.
    trackedCorners_ = *corners;
    bounds_ = *corners;
    Adopt();
}

Vector2 ViewConfiner::Confine(Vector2 centre, Vector2 halfSize, float rollDegrees) {
    if (tracked_) FollowTracked();
    if (bounds_.empty()) return centre;
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) return centre;
    if (!(halfSize.x > kSizeTolerance && halfSize.y > kSizeTolerance) || !std::isfinite(halfSize.x + halfSize.y) ||
        !std::isfinite(rollDegrees)) {
        return centre;
    }
    // Compared with the view last built, not last asked for, so a slow drift still triggers a
    // rebuild once it adds up.
    const bool sameView = built_ && std::fabs(halfSize.x - builtHalfSize_.x) <= kSizeTolerance &&
                          std::fabs(halfSize.y - builtHalfSize_.y) <= kSizeTolerance &&
                          std::fabs(rollDegrees - builtRoll_) <= kRollTolerance;
    if (!sameView) Rebuild(halfSize, rollDegrees);
    return region_.Nearest(centre);
}

void ViewConfiner::Rebuild(Vector2 halfSize, float rollDegrees) {
    // Stored before building, since BuildScaled takes size and roll from these fields.
    built_ = true;
    builtHalfSize_ = halfSize;
    builtRoll_ = rollDegrees;
    BuildScaled(1.0f);
    if (!region_.IsEmpty()) return;
    if (!warnedTooSmall_) {
        Log::Warning("ViewConfiner: the bounds are smaller than the view; it is centred where it cannot fit");
        warnedTooSmall_ = true;
    }
    float fits = 0.0f, tooLarge = 1.0f;
    // Bisects between a scale that fits and one that does not. If the limit is 0.3, it tries 0.5
    // (too large), 0.25 (fits), 0.375 (too large) and so on.
    for (int i = 0; i < kShrinkSteps; ++i) {
        const float scale = (fits + tooLarge) * 0.5f;
        BuildScaled(scale);
        (region_.IsEmpty() ? tooLarge : fits) = scale;
    }
    // The last scale tried may have left the region empty, so it is built again at the largest
    // that fitted.
    BuildScaled(fits > 0.0f ? fits : tooLarge / 2.0f);
}

void ViewConfiner::BuildScaled(float scale) {
    const float radians = builtRoll_ * kDegToRad;
    const float c = std::cos(radians), s = std::sin(radians);
    const float w = builtHalfSize_.x * scale, h = builtHalfSize_.y * scale;
    // Rotates a corner about the view's centre: at 90 degrees (w, -h) becomes (h, w).
    auto turn = [&](float x, float y) { return Vector2{x * c - y * s, x * s + y * c}; };
    region_.Build(bounds_, {turn(-w, -h), turn(w, -h), turn(w, h), turn(-w, h)});
}

}  // namespace engine
