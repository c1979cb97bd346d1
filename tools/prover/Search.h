#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "RunJudge.h"
#include "Workers.h"

namespace prover {

struct SearchLimits {
    int window = 90;       // frames before her closest approach to try presses in
    long long horizon = 900;  // frames played after the last press
    int branch = 3;        // alternatives kept at each choice
    long long maxRuns = 6000;
};

struct Found {
    std::optional<engine::InputScript> script;  // clears without a restart; none: no way through
    Outcome furthest;                           // the best run seen (the clear's, when found)
    long long runs = 0;
};

// Looks for jump presses that clear the level from `start`: plays the script so far, finds where
// she came closest to her goal before she first died, tries single presses, then double jumps,
// in a window before that moment, keeps those that bring her closer (the one amid equally good
// presses first) and goes on from the best; a choice that leads nowhere is taken back and the
// next tried. Where she came closest right at the start or where she took up her goal (she
// only went away from it), presses over the whole run are tried as well. `order` picks which key still out is her goal. Deterministic:
// the same level and limits give the same script.
Found SearchFrom(Workers& workers, const stage::CheckpointStart& start, KeyOrder order, const SearchLimits& limits,
                 const std::function<void(const std::string&)>& log);

// Longest a run is played: ten minutes.
inline constexpr long long kLongestRun = 36000;

}  // namespace prover
