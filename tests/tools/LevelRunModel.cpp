/*
 * Decides whether a level can be won by simulating the runner and trying jumps breadth-first.
 * Build sorts the placements into rectangles, and Model moves a Runner through them in fixed
 * steps: jump, run, fall, then touch. Clears branches every five steps into pressing or not
 * pressing, and Quantized folds nearly equal states together so that the search ends. A result of
 * true rests on a simulated run; false means only that none turned up within the time and the
 * rounding.
 */
#include "tools/LevelRunModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_set>

namespace levelcheck {
namespace {

constexpr float kStep = 0.02f;
// Five steps of 0.02 s make a choice every 0.1 s. The jump lock of ten steps therefore spans two
// decisions.
constexpr int kStepsPerDecision = 5;
constexpr float kHalfWidth = 0.5f;
constexpr float kHeight = 2;
constexpr float kKnee = 0.26f;       // the low front probe's height above the feet
constexpr float kFrontReach = 0.5f;  // the front probe's length beyond her side
constexpr float kGroundReach = 1;    // the ground probe starts this far above the feet
constexpr int kJumpLockSteps = 10;
// At most 0.6 units a step, less than the 1 unit the ground probe reaches above the feet, so a
// fall cannot skip past a top.
constexpr float kFastestFall = -30;

struct Rect {
    float left, bottom, right, top;
    // Strict comparisons: rectangles that only share an edge do not overlap, so standing flush
    // beside a deadly box does no harm.
    [[nodiscard]] bool Overlaps(const Rect& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    [[nodiscard]] bool Spans(float x) const { return left < x && x < right; }
};

Rect Around(const stage::TransformData& t) {
    return {t.position.x - t.scale.x / 2, t.position.y - t.scale.y / 2, t.position.x + t.scale.x / 2,
            t.position.y + t.scale.y / 2};
}

struct World {
    std::vector<Rect> solids, bridges, deadly, keys, exits;
    float floor = 0;  // below every box: falling past it is a death
};

World Build(const stage::StageData& level) {
    World world;
    for (const stage::ObjectData& record : level.data.objectDatas) {
        const std::string& id = record.objectTemplate.id;
        for (const stage::TransformData& t : record.tDatas) {
            const Rect box = Around(t);
            // Taken over every placement, whatever its template, and never above 0: a lowest
            // bottom of -4 gives a floor of -9.
            world.floor = std::min(world.floor, box.bottom - 5);
            if (id.starts_with("Ground")) world.solids.push_back(box);
            else if (id == "Trigger Ground") world.bridges.push_back(box);
            else if (id == "Dead Zone") world.deadly.push_back(box);
            else if (id == "Key") world.keys.push_back(box);
            else if (id == "Exit") world.exits.push_back({t.position.x - 0.5f, t.position.y, t.position.x + 0.5f, t.position.y + 3});
        }
    }
    return world;
}

struct Runner {
    float x = 0, y = 0, vy = 0;
    int dir = 1;
    int jumps = 0;
    int lock = 0;
    bool grounded = true;
    bool onBridge = false;  // light bridges speed her up to her airborne speed
    std::uint32_t keys = 0;
};

enum class Outcome { Going, Dead, Cleared };

class Model {
public:
    Model(World world, const Feel& feel) : world_(std::move(world)), feel_(feel) {}

    // Changes only the runner passed in, so one model serves every branch of the search.
    Outcome Step(Runner& r, bool press) const {
        if (press) Jump(r);
        // The step that jumps already counts: the lock of 10 drops to 9 at once and reaches 0 in
        // the tenth step, in time for a press at the next decision.
        r.lock = std::max(0, r.lock - 1);
        Run(r);
        Fall(r);
        return Touch(r);
    }

    [[nodiscard]] std::size_t KeyCount() const { return world_.keys.size(); }

private:
    void Jump(Runner& r) const {
        if (r.lock > 0 || (!r.grounded && r.jumps >= 2)) return;
        // Landing resets the count to 0 and walking off an edge leaves it there, so after a
        // walk-off she still has two jumps in the air.
        r.jumps = r.grounded ? 1 : r.jumps + 1;
        r.grounded = false;
        r.vy = feel_.jumpSpeed;
        r.lock = kJumpLockSteps;
    }

    void Run(Runner& r) const {
        const float side = r.x + static_cast<float>(r.dir) * kHalfWidth;
        const float reach = side + static_cast<float>(r.dir) * kFrontReach;
        // Facing right at x 3 with feet at 0, the probe covers x 3.5 to 4 and y 0.26 to 1.8.
        // Facing left, `reach` is the smaller side, hence min and max. A turn uses up the step
        // without moving her.
        const Rect probe{std::min(side, reach), r.y + kKnee, std::max(side, reach), r.y + kHeight - 0.2f};
        for (const Rect& s : world_.solids) {
            if (s.Overlaps(probe)) {
                r.dir = -r.dir;
                return;
            }
        }
        const bool fast = !r.grounded || r.onBridge;
        r.x += static_cast<float>(r.dir) * (fast ? feel_.airborneSpeed : feel_.groundSpeed) * kStep;
    }

    struct Ground {
        const Rect* top = nullptr;
        bool bridge = false;
    };

    // The highest top under her centre within the ground probe's reach of `feet`; a light bridge
    // holds her like stone from above, while its sides and underside let her through.
    Ground GroundUnder(float x, float feet) const {
        Ground best;
        const auto consider = [&](const std::vector<Rect>& boxes, bool bridge) {
            for (const Rect& s : boxes) {
                // Only her centre needs support, so half her body may hang over an edge. Tops from
                // 0.2 below the feet to 1 above count.
                if (s.Spans(x) && s.top <= feet + kGroundReach && s.top >= feet - 0.2f &&
                    (!best.top || s.top > best.top->top)) {
                    best = {&s, bridge};
                }
            }
        };
        // Solids go first and a later top must be strictly higher, so stone wins over a bridge at
        // the same height.
        consider(world_.solids, false);
        consider(world_.bridges, true);
        return best;
    }

    void Fall(Runner& r) const {
        if (r.grounded) {
            const Ground ground = GroundUnder(r.x, r.y);
            r.onBridge = ground.bridge;
            if (ground.top) return;
            r.grounded = false;  // walked off an edge: the fall starts from rest
            r.vy = 0;
            return;
        }
        r.vy = std::max(r.vy - feel_.gravity * kStep, kFastestFall);
        const float next = r.y + r.vy * kStep;
        if (r.vy > 0) {
            for (const Rect& s : world_.solids) {
                // Catches a ceiling that her head would reach or cross within this step; she stays
                // where she is and begins to fall. Bridges are not looked at, so she rises through
                // them.
                if (s.Spans(r.x) && s.bottom >= r.y + kHeight && s.bottom <= next + kHeight) {
                    r.vy = 0;
                    return;
                }
            }
        } else if (r.lock == 0) {
            // Landing waits until the lock is over and she no longer rises, or the probe would
            // catch the ground she has just left.
            if (const Ground ground = GroundUnder(r.x, next); ground.top) {
                r.y = ground.top->top;
                r.vy = 0;
                r.jumps = 0;
                r.grounded = true;
                r.onBridge = ground.bridge;
                return;
            }
        }
        r.y = next;
    }

    Outcome Touch(Runner& r) const {
        const Rect body{r.x - kHalfWidth, r.y, r.x + kHalfWidth, r.y + kHeight};
        // Deaths are tested before keys and exits, so a step that touches both a deadly box and
        // the exit is a death.
        if (r.y < world_.floor) return Outcome::Dead;
        for (const Rect& d : world_.deadly) {
            if (d.Overlaps(body)) return Outcome::Dead;
        }
        for (std::size_t i = 0; i < world_.keys.size(); ++i) {
            if (world_.keys[i].Overlaps(body)) r.keys |= 1u << i;
        }
        // One bit per key: three keys give 7. Without keys this is 0, which matches a runner
        // holding none, so the exit is open from the start.
        const std::uint32_t all = (1u << world_.keys.size()) - 1;
        for (const Rect& e : world_.exits) {
            if (r.keys == all && e.Overlaps(body)) return Outcome::Cleared;
        }
        return Outcome::Going;
    }

    World world_;
    Feel feel_;
};

// Packs x and y in half units and vy in whole units into 16 bits each, then direction, jumps,
// lock, grounded and keys from bit 48 up. Both 3.3 and 3.6 become 7 and count as the same place.
// Negative values wrap within their 16 bits, so -1.5 becomes 65533 and stays distinct.
std::uint64_t Quantized(const Runner& r) {
    auto bits = [](float v, float per) { return static_cast<std::uint64_t>(static_cast<std::uint16_t>(std::lround(v * per))); };
    return bits(r.x, 2) | bits(r.y, 2) << 16 | bits(r.vy, 1) << 32 | static_cast<std::uint64_t>(r.dir > 0) << 48 |
           static_cast<std::uint64_t>(r.jumps) << 49 | static_cast<std::uint64_t>(r.lock > 0) << 51 |
           static_cast<std::uint64_t>(r.grounded) << 52 | static_cast<std::uint64_t>(r.keys & 0x7ff) << 53;
}

}  // namespace

bool Clears(const stage::StageData& level, const Feel& feel, float seconds) {
    const Model model(Build(level), feel);
    Runner start;
    start.x = level.data.playerData.position.x;
    start.y = level.data.playerData.position.y;
    start.dir = level.data.playerData.isFaceLeft ? -1 : 1;
    struct Node {
        Runner runner;
        int decisions;
    };
    // A limit of 60 seconds allows about 600 decisions along one path.
    const int most = static_cast<int>(seconds / (kStep * kStepsPerDecision));
    std::deque<Node> open{{start, 0}};
    std::unordered_set<std::uint64_t> seen{Quantized(start)};
    while (!open.empty()) {
        // Copied, because pop_front destroys the entry that `at` would otherwise refer to.
        const Node node = open.front();
        open.pop_front();
        if (node.decisions >= most) continue;
        const Runner& at = node.runner;
        // Mirrors the test in Jump, so a press that would do nothing is not simulated a second
        // time.
        const bool pressCanJump = at.lock == 0 && (at.grounded || at.jumps < 2);
        for (bool press : {false, true}) {
            if (press && !pressCanJump) continue;
            Runner r = at;
            Outcome outcome = Outcome::Going;
            // The press counts in the first step only, and the loop stops early on death or
            // success.
            for (int i = 0; i < kStepsPerDecision && outcome == Outcome::Going; ++i) outcome = model.Step(r, press && i == 0);
            if (outcome == Outcome::Cleared) return true;
            // Dead runs are dropped. The queue is first in, first out, so a state is kept from the
            // path that reached it in the fewest decisions.
            if (outcome == Outcome::Going && seen.insert(Quantized(r)).second) open.push_back({r, node.decisions + 1});
        }
    }
    return false;
}

}  // namespace levelcheck
