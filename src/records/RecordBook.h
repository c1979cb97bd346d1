#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/LevelRecord.h"

namespace records {

// A finished run of a level, as the run keeper saw it.
struct ClearedRun {
    long long frames = 0;
    bool assisted = false;
    std::string assists;  // as --assist takes them
    std::string input;
    std::vector<GhostFrame> ghost;
};

// The level records of the main save store, read once (rows the game never writes are skipped,
// each logged as a warning) and written back a row at a time: one transaction per restart or
// clear.
class RecordBook {
public:
    using Levels = std::map<std::pair<int, int>, LevelRecord>;

    [[nodiscard]] static const Levels& All();
    // Nothing for a level without a record.
    [[nodiscard]] static const LevelRecord* Find(int chapter, int level);

    // A restart of the level, by the player or by a death.
    static void CountRestart(int chapter, int level, bool death);
    // Counts the clear and keeps a best it sets; true when it is a new best of its kind (with
    // or without an assist). A best with an assist never replaces the kept run of a best
    // without.
    static bool CountClear(int chapter, int level, ClearedRun run);

private:
    static LevelRecord& Entry(int chapter, int level);
    static void Write(const LevelRecord& record);
};

// Frames as seconds with hundredths: 1536 → "25.60".
std::string SecondsText(long long frames);

// The best a level shows: the best without assists, else the best with them; nothing before
// a clear.
std::optional<long long> ShownBest(int chapter, int level);
// "Best total 95.20" over a chapter's `levels` levels, "(4 of 6 levels)" added while some have
// no best; empty while none has.
std::string ChapterTotalText(int chapter, int levels);

}  // namespace records
