/*
 * Follows one run sample by sample and sums it up as an Outcome that can be compared with others.
 * See must get the samples in frame order; it tracks keys taken, restart points and the distance
 * to the current goal until a clear or a death ends the judging. Result then picks the closest
 * approach out of the distances recorded for the last goal. ScoreOf and Improves rank such
 * outcomes for the search.
 */
#include "RunJudge.h"

#include <algorithm>
#include <cmath>

namespace prover {
namespace {

constexpr double kBodyCentre = 1;

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Returns an index, the lowest one on a tie. An empty list gives 0, which is no valid index, so
// callers test for that first.
std::size_t Nearest(const std::vector<Point>& points, Point here) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (Distance(points[i], here) < Distance(points[best], here)) best = i;
    }
    return best;
}

}  // namespace

Score ScoreOf(const Outcome& o) {
    if (o.cleared) return {1, o.keys, 0};
    return {0, o.keys, -static_cast<int>(std::lround(o.closest / kProgressStep))};
}

// Compares exact distances where ScoreOf rounds to steps: 3.3 and 3.2 from the goal score -7 and
// -6, yet the second is no improvement, as it gains only 0.1. Of two clears with equal keys,
// neither improves on the other.
bool Improves(const Outcome& better, const Outcome& than) {
    if (better.cleared != than.cleared) return better.cleared;
    if (better.keys != than.keys) return better.keys > than.keys;
    return !better.cleared && better.closest < than.closest - kProgressStep;
}

RunJudge::RunJudge(Goals goals, int keysAtStart) : goals_(std::move(goals)), keysAtStart_(keysAtStart) {
    approach_.reserve(4096);
}

void RunJudge::See(const stage::TraceSample& s) {
    if (over_) return;
    outcome_.lastFrame = s.frame;
    if (s.clears > 0) {
        outcome_.cleared = true;
        if (outcome_.lastFrame - restartFrame_ > outcome_.longestStretch) {
            outcome_.longestStretch = outcome_.lastFrame - restartFrame_;
            outcome_.stretchFrom = restart_;
        }
        over_ = true;
        return;
    }
    if (!s.nowInPlay || !s.heroine || !s.stage) return;
    if (!outcome_.firstPlayFrame) outcome_.firstPlayFrame = outcome_.goalFrame = s.frame;
    if (s.heroine->inFly) {
        outcome_.deathFrame = s.frame;
        over_ = true;
        return;
    }
    const Point restart{s.stage->restartX.value_or(0), s.stage->restartY.value_or(0)};
    if (!restartKnown_ || restart.x != restart_.x || restart.y != restart_.y) {
        if (restartKnown_ && s.frame - restartFrame_ > outcome_.longestStretch) {
            outcome_.longestStretch = s.frame - restartFrame_;
            outcome_.stretchFrom = restart_;
        }
        restartKnown_ = true;
        restart_ = restart;
        restartFrame_ = s.frame;
    }
    const Point here{s.heroine->x, s.heroine->y + kBodyCentre};
    // The sample's count includes the keys the start already had, and may rise by more than one at
    // a time. It is only a count, so the key nearest to her is assumed to be the one taken.
    // Erasing keeps the rest in order, which AsListed needs for front().
    while (s.stage->keysTaken.value_or(0) - keysAtStart_ > outcome_.keys && !goals_.keys.empty()) {
        goals_.keys.erase(goals_.keys.begin() + static_cast<long>(Nearest(goals_.keys, here)));
        ++outcome_.keys;
        outcome_.goalFrame = s.frame;
        approach_.clear();  // a new goal
    }
    const Point goal = goals_.keys.empty()                    ? goals_.exit
                       : goals_.order == KeyOrder::AsListed ? goals_.keys.front()
                                                            : goals_.keys[Nearest(goals_.keys, here)];
    approach_.push_back({s.frame, Distance(goal, here), here});
}

// Works in two passes: distances 5, 2.2, 4 and 2.0 give a closest of 2.0 and the place of that
// sample, but the frame of the 2.2, the first within 0.25 of it. With no approach recorded,
// closest stays infinite.
Outcome RunJudge::Result() const {
    Outcome outcome = outcome_;
    if (approach_.empty()) return outcome;
    const auto closest = std::min_element(approach_.begin(), approach_.end(),
                                          [](const Approach& a, const Approach& b) { return a.distance < b.distance; });
    outcome.closest = closest->distance;
    // Her first arrival there: later laps between the same walls only waste time.
    const auto first = std::find_if(approach_.begin(), approach_.end(), [&](const Approach& a) {
        return a.distance <= outcome.closest + kProgressStep / 2;
    });
    outcome.closestFrame = first->frame;
    outcome.closestAt = closest->at;
    return outcome;
}

}  // namespace prover
