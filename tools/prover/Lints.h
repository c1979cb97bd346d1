#pragma once

#include <string>
#include <vector>

#include "Level.h"
#include "RunJudge.h"

namespace prover {

// What a level's data shows without playing it: a death zone within kDeathMargin of the level
// start or a checkpoint, a key whose middle is inside solid ground. One line each, naming the
// level and the place.
[[nodiscard]] std::vector<std::string> LintPlacements(const Level& level);

// What a clearing run from a start shows: more than kLongestStretchFrames of play between two
// restart points (or the last one and the exit).
[[nodiscard]] std::vector<std::string> LintRun(const Level& level, const std::string& from, const Outcome& clear);

// What a start with no way through shows: the key she never reached, or the exit she never
// reached after the last key.
[[nodiscard]] std::vector<std::string> LintNoWay(const Level& level, const std::string& from, const Outcome& furthest);

inline constexpr double kDeathMargin = 2;
inline constexpr long long kLongestStretchFrames = 20 * 60;

}  // namespace prover
