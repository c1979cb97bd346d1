#include "platform/camera/ViewFitRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

using plane::Cross;
using plane::Dot;
using plane::Segment;

// Points this close to a hull's edge count as on it, so centres on a shared border stay valid.
constexpr float kTolerance = 1e-4f;

float Length(Vector2 v) { return std::sqrt(Dot(v, v)); }

}  // namespace

bool ViewFitRegion::Hull::StrictlyContains(Vector2 p) const {
    if (count < 3) return false;
    for (int i = 0; i < count; ++i) {
        if (Dot(inward[i], p) - offset[i] <= kTolerance) return false;
    }
    return true;
}

ViewFitRegion::Hull ViewFitRegion::Sweep(Vector2 a, Vector2 b, const std::array<Vector2, 4>& corners) {
    std::array<Vector2, 8> points;
    for (std::size_t i = 0; i < 4; ++i) {
        points[i] = a + corners[i];
        points[i + 4] = b + corners[i];
    }
    std::sort(points.begin(), points.end(), [](Vector2 p, Vector2 q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
    // Monotone chain: lower then upper chain, dropping corners that do not turn left.
    Hull hull;
    std::array<Vector2, 16> chain;
    int k = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const int start = k;
        for (int i = 0; i < 8; ++i) {
            const Vector2 p = pass == 0 ? points[i] : points[7 - i];
            while (k >= start + 2 && Cross(chain[k - 1] - chain[k - 2], p - chain[k - 2]) <= 0.0f) --k;
            chain[k++] = p;
        }
        --k;  // the last of each chain starts the next
    }
    hull.count = std::min(k, 8);
    hull.low = hull.high = chain[0];
    for (int i = 0; i < hull.count; ++i) {
        hull.corners[i] = chain[i];
        hull.low = {std::min(hull.low.x, chain[i].x), std::min(hull.low.y, chain[i].y)};
        hull.high = {std::max(hull.high.x, chain[i].x), std::max(hull.high.y, chain[i].y)};
        const Vector2 edge = chain[(i + 1) % hull.count] - chain[i];
        const float length = Length(edge);
        hull.inward[i] = length > 0.0f ? Vector2{-edge.y / length, edge.x / length} : Vector2{};
        hull.offset[i] = Dot(hull.inward[i], chain[i]);
    }
    return hull;
}

void ViewFitRegion::CutAway(const Hull& hull, std::vector<Segment>& pieces) {
    cut_.clear();
    for (const Segment& s : pieces) {
        // Cyrus-Beck: the parameter range of s strictly inside every edge of the hull.
        const Vector2 along = s.b - s.a;
        float enter = 0.0f, leave = 1.0f;
        for (int i = 0; i < hull.count && enter < leave; ++i) {
            const float start = Dot(hull.inward[i], s.a) - hull.offset[i] - kTolerance;
            const float rate = Dot(hull.inward[i], along);
            if (rate == 0.0f) {
                if (start <= 0.0f) leave = enter;  // parallel and outside this edge
            } else if (rate > 0.0f) {
                enter = std::max(enter, -start / rate);
            } else {
                leave = std::min(leave, -start / rate);
            }
        }
        if (enter >= leave) {
            cut_.push_back(s);
            continue;
        }
        if (enter > 0.0f) cut_.push_back({s.a, s.a + along * enter});
        if (leave < 1.0f) cut_.push_back({s.a + along * leave, s.b});
    }
    pieces.swap(cut_);
}

void ViewFitRegion::Build(std::span<const Vector2> polygon, const std::array<Vector2, 4>& corners) {
    polygon_.assign(polygon.begin(), polygon.end());
    hulls_.clear();
    const std::size_t n = polygon_.size();
    for (std::size_t i = 0; i < n; ++i) hulls_.push_back(Sweep(polygon_[i], polygon_[(i + 1) % n], corners));

    // Only hulls whose boxes meet can cut each other: visited by their left sides, the others
    // are passed over at the cost of a comparison.
    byLeft_.resize(n);
    for (std::size_t i = 0; i < n; ++i) byLeft_[i] = i;
    std::sort(byLeft_.begin(), byLeft_.end(), [&](std::size_t a, std::size_t b) { return hulls_[a].low.x < hulls_[b].low.x; });
    const auto meet = [](const Hull& a, const Hull& b) {
        return a.low.x <= b.high.x + kTolerance && b.low.x <= a.high.x + kTolerance && a.low.y <= b.high.y + kTolerance &&
               b.low.y <= a.high.y + kTolerance;
    };

    border_.clear();
    for (std::size_t h = 0; h < hulls_.size(); ++h) {
        const Hull& hull = hulls_[h];
        for (int e = 0; e < hull.count; ++e) {
            pieces_.clear();
            pieces_.push_back({hull.corners[e], hull.corners[(e + 1) % hull.count]});
            for (const std::size_t other : byLeft_) {
                if (pieces_.empty() || hulls_[other].low.x > hull.high.x + kTolerance) break;
                if (other != h && meet(hull, hulls_[other])) CutAway(hulls_[other], pieces_);
            }
            // A piece crossing the polygon's outline would pass through a hull: whole pieces are
            // in or out, and their middles tell which.
            for (const Segment& piece : pieces_) {
                if (Length(piece.b - piece.a) <= kTolerance) continue;
                if (plane::Contains(polygon_, (piece.a + piece.b) * 0.5f)) border_.push_back(piece);
            }
        }
    }
}

bool ViewFitRegion::Fits(Vector2 centre) const {
    if (!plane::Contains(polygon_, centre)) return false;
    return std::none_of(hulls_.begin(), hulls_.end(), [&](const Hull& h) { return h.StrictlyContains(centre); });
}

Vector2 ViewFitRegion::Nearest(Vector2 centre) const {
    if (border_.empty() || Fits(centre)) return centre;
    Vector2 best = centre;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Segment& piece : border_) {
        const Vector2 p = plane::ClosestPointOnSegment(piece, centre);
        const Vector2 d = p - centre;
        const float distance = Dot(d, d);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = p;
        }
    }
    return best;
}

}  // namespace engine
