/*
 * Checks a level for trouble and words each finding as one line of text. LintPlacements needs only
 * the placements: it treats dead zones and solid ground as upright boxes and measures the restart
 * points or the keys against them. LintRun and LintNoWay read the Outcome of runs already played,
 * the first for a clear, the second for a start that found none. They keep no state between calls,
 * so their order does not matter.
 */
#include "Lints.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace prover {
namespace {

std::string At(double x, double y) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", x, y);
    return text;
}

std::string At(const engine::Vector3& p) { return At(p.x, p.y); }

struct Box {
    double left, bottom, right, top;
};

// Takes the scale as full width and height. The absolute value keeps left below right when a
// negative scale mirrors a placement: x 5 with scale -4 spans 3 to 7.
Box BoxOf(const stage::TransformData& t) {
    const double w = std::abs(t.scale.x) / 2, h = std::abs(t.scale.y) / 2;
    return {t.position.x - w, t.position.y - h, t.position.x + w, t.position.y + h};
}

// Each axis gives the gap to the nearer side, or 0 between the sides, so a point inside the box is
// at distance 0. From a box of 0..4 by 0..2, the point (7, 6) is 3 and 4 away, which makes 5.
double DistanceTo(const Box& box, double x, double y) {
    const double dx = std::max({box.left - x, 0.0, x - box.right});
    const double dy = std::max({box.bottom - y, 0.0, y - box.top});
    return std::hypot(dx, dy);
}

// Ground she stands on and cannot pass; water and trigger ground are not.
bool IsSolidGround(const std::string& id) {
    // The space in the prefix keeps out ids that merely begin with the same letters; Ground Water
    // passes the prefix and has to be ruled out by name.
    return (id == "Ground" || id.starts_with("Ground ")) && id != "Ground Water";
}

}  // namespace

std::vector<std::string> LintPlacements(const Level& level) {
    std::vector<std::string> lints;
    struct Named {
        std::string name;
        engine::Vector3 at;
    };
    std::vector<Named> restarts{{"the level start", level.data.playerData.position}};
    for (std::size_t i = 0; i < level.checkpoints.size(); ++i) {
        restarts.push_back({"checkpoint " + std::to_string(i + 1), level.checkpoints[i].position});
    }
    for (const stage::ObjectData& record : level.data.objectDatas) {
        const std::string& id = record.objectTemplate.id;
        for (const stage::TransformData& place : record.tDatas) {
            const Box box = BoxOf(place);
            if (id == "Dead Zone") {
                for (const Named& restart : restarts) {
                    const double d = DistanceTo(box, restart.at.x, restart.at.y);
                    if (d >= kDeathMargin) continue;
                    char text[48];
                    std::snprintf(text, sizeof text, "%.1f", d);
                    lints.push_back(level.label + ": the death zone at " + At(place.position) + " is " + text +
                                    " from " + restart.name + " at " + At(restart.at) + ", under " +
                                    std::to_string(static_cast<int>(kDeathMargin)));
                }
            } else if (IsSolidGround(id)) {
                for (std::size_t k = 0; k < level.keys.size(); ++k) {
                    const engine::Vector3& key = level.keys[k].position;
                    // Strict on all four sides, so a key whose middle lies exactly on an edge is
                    // not reported.
                    if (key.x > box.left && key.x < box.right && key.y > box.bottom && key.y < box.top) {
                        lints.push_back(level.label + ": key " + std::to_string(k + 1) + " at " + At(key) +
                                        " is inside the " + id + " at " + At(place.position));
                    }
                }
            }
        }
    }
    return lints;
}

std::vector<std::string> LintRun(const Level& level, const std::string& from, const Outcome& clear) {
    // A stretch of exactly the limit passes; one of 1500 frames, at 60 a second, is reported as
    // 25.0 s.
    if (!clear.cleared || clear.longestStretch <= kLongestStretchFrames) return {};
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(clear.longestStretch) / 60);
    return {level.label + " from " + from + ": " + seconds + " s of play from the restart point at " +
            At(clear.stretchFrom.x, clear.stretchFrom.y) + " to the next restart point or the exit, over " +
            std::to_string(kLongestStretchFrames / 60) + " s"};
}

std::vector<std::string> LintNoWay(const Level& level, const std::string& from, const Outcome& furthest) {
    const Point exit = level.Exit();
    if (static_cast<std::size_t>(furthest.keys) >= level.keys.size()) {
        return {level.label + " from " + from + ": the exit at " + At(exit.x, exit.y) + " is not reached" +
                (level.keys.empty() ? "" : " after the last key")};
    }
    // The key she was after: the one still out nearest where she came closest.
    std::size_t nearest = 0;
    double best = INFINITY;
    for (std::size_t k = 0; k < level.keys.size(); ++k) {
        const double d = std::hypot(level.keys[k].position.x - furthest.closestAt.x,
                                    level.keys[k].position.y - furthest.closestAt.y);
        if (d < best) {
            best = d;
            nearest = k;
        }
    }
    // The index is valid even if no distance beat infinity: a level without keys has already
    // returned above, since zero keys taken is enough there.
    return {level.label + " from " + from + ": key " + std::to_string(nearest + 1) + " at " +
            At(level.keys[nearest].position) + " is not reached"};
}

}  // namespace prover
