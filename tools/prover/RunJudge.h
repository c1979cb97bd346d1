#pragma once

#include <limits>
#include <vector>

#include "stage/TraceSample.h"

namespace prover {

struct Point {
    double x = 0, y = 0;
};

// Which key still out she is after: the nearest to her, or the first of `Goals::keys`.
enum class KeyOrder { Nearest, AsListed };

// What she is after in a run: the keys still out, then the exit.
struct Goals {
    std::vector<Point> keys;
    Point exit;
    KeyOrder order = KeyOrder::Nearest;
};

// What a run achieved, up to its clear or her first death. Plain data: it crosses a pipe.
struct Outcome {
    bool cleared = false;
    int restarts = 0;
    int keys = 0;  // taken in this run
    double closest = std::numeric_limits<double>::infinity();  // to the goal she was after last
    long long closestFrame = 0;  // her first arrival that close
    Point closestAt;
    long long firstPlayFrame = 0;
    long long goalFrame = 0;   // when she took up her last goal: play began, or a key was taken
    long long deathFrame = 0;  // 0: she did not die
    long long lastFrame = 0;
    long long longestStretch = 0;  // frames of play between restart points, the clear the last
    Point stretchFrom;             // the restart point that stretch began at
};

// Closer by less than this is no progress.
inline constexpr double kProgressStep = 0.5;

// Higher is better; equal scores came about as far.
struct Score {
    int cleared, keys, nearness;
    auto operator<=>(const Score&) const = default;
};
[[nodiscard]] Score ScoreOf(const Outcome& outcome);
[[nodiscard]] bool Improves(const Outcome& better, const Outcome& than);

// Reads a run step by step into an Outcome: a key still out (by the goals' order) is her goal,
// then the exit; her body's middle, 1 above her feet, is what comes close.
class RunJudge {
public:
    RunJudge(Goals goals, int keysAtStart);
    void See(const stage::TraceSample& sample);
    [[nodiscard]] bool Over() const { return over_; }  // cleared, or she died
    [[nodiscard]] Outcome Result() const;

private:
    struct Approach {
        long long frame;
        double distance;
        Point at;
    };

    Goals goals_;
    int keysAtStart_;
    Outcome outcome_;
    std::vector<Approach> approach_;
    bool over_ = false;
    bool restartKnown_ = false;
    Point restart_;
    long long restartFrame_ = 0;
};

}  // namespace prover
