#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/save/RecordRow.h"
#include "records/GhostFrame.h"

namespace records {

// A best time: frames from the start of play to the clear, and when it was set (UTC).
struct Best {
    long long frames = 0;
    std::string date;
    bool operator==(const Best&) const = default;
};

// What the game keeps of one level: its attempts (every restart, by the player or a death),
// deaths, clears, the best times without and with an assist, kept apart, and the kept run:
// the best without assists, or the best with them while there is none without.
struct LevelRecord {
    int chapter = 0;  // from 1
    int level = 0;    // from 1, as "1-3" names it
    long long attempts = 0;
    long long deaths = 0;
    long long clears = 0;
    std::optional<Best> best;
    std::optional<Best> bestAssisted;
    std::string runAssists;  // the kept run's assists as --assist takes them, empty for none
    std::string runInput;    // its input script, on the frames a --level start plays it
    std::vector<GhostFrame> ghost;  // its heroine, one frame per physics step from the start of play

    [[nodiscard]] std::string Key() const { return KeyOf(chapter, level); }
    [[nodiscard]] static std::string KeyOf(int chapter, int level);
    [[nodiscard]] bool HasRun() const { return best || bestAssisted; }

    [[nodiscard]] engine::save::RecordRow ToRow() const;
    // Nothing, with the reason, for a row the game never writes.
    static std::optional<LevelRecord> FromRow(const engine::save::RecordRow& row, std::string& error);
};

}  // namespace records
