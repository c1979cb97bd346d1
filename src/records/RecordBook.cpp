/*
 * Caches the save store's level records in memory and keeps the two in step. The first access
 * through Book loads every valid row, and lookups then read the map. The counting methods change
 * an entry in place and write that one row back at once. The text helpers at the end work on frame
 * counts and read records through Find.
 */
#include "records/RecordBook.h"

#include <array>
#include <ctime>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/save/SaveStore.h"

namespace records {
namespace {

// The optional tells "not loaded yet" from "loaded, but no records", so an empty store is not read
// again on each call.
std::optional<RecordBook::Levels>& Loaded() {
    static std::optional<RecordBook::Levels> levels;
    return levels;
}

// A reset drops the map, and the next access reads the store afresh. Pointers and references from
// Find or All are invalid after it.
const bool kRegistered = engine::ResetRegistry::Register("RecordBook", [] { Loaded().reset(); });

RecordBook::Levels& Book() {
    if (Loaded()) return *Loaded();
    auto& levels = Loaded().emplace();
    for (const auto& [key, row] : engine::SaveStore::Main().Records()) {
        std::string error;
        auto record = LevelRecord::FromRow(row, error);
        if (!record) {
            engine::Log::Warning("Records: the record of '" + key + "' is ignored: " + error);
            continue;
        }
        const auto at = std::pair{record->chapter, record->level};
        // Keys such as "1-3" and "01-3" parse to the same level; the row read later then wins.
        levels.insert_or_assign(at, std::move(*record));
    }
    return levels;
}

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The text takes 23 characters plus the terminator, so 32 is enough.
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text.data();
}

}  // namespace

const RecordBook::Levels& RecordBook::All() { return Book(); }

const LevelRecord* RecordBook::Find(int chapter, int level) {
    const auto& levels = Book();
    const auto found = levels.find({chapter, level});
    return found == levels.end() ? nullptr : &found->second;
}

LevelRecord& RecordBook::Entry(int chapter, int level) {
    // Creates the record when the level has none. A new one holds chapter and level 0, so both are
    // set here, or Write would store it under "0-0".
    LevelRecord& record = Book()[{chapter, level}];
    record.chapter = chapter;
    record.level = level;
    return record;
}

void RecordBook::Write(const LevelRecord& record) { engine::SaveStore::Main().SetRecord(record.ToRow()); }

void RecordBook::CountRestart(int chapter, int level, bool death) {
    LevelRecord& record = Entry(chapter, level);
    ++record.attempts;
    if (death) ++record.deaths;
    Write(record);
}

// With a best of 1500 frames without assists, a first assisted clear in 1200 sets bestAssisted and
// returns true, but the kept run stays. The other way round, a first clear without assists in 1800
// replaces a kept assisted run of 1200.
bool RecordBook::CountClear(int chapter, int level, ClearedRun run) {
    LevelRecord& record = Entry(chapter, level);
    ++record.clears;
    std::optional<Best>& best = run.assisted ? record.bestAssisted : record.best;
    // Strictly less, so a tie keeps the earlier date and run.
    const bool newBest = !best || run.frames < best->frames;
    if (newBest) best = Best{run.frames, UtcNow()};
    // The kept run is the best without assists once there is one.
    if (newBest && (!run.assisted || !record.best)) {
        record.runAssists = std::move(run.assists);
        record.runInput = std::move(run.input);
        record.ghost = std::move(run.ghost);
    }
    // Written even without a new best, because the clear count has changed.
    Write(record);
    return newBest;
}

// Counts 60 frames to a second and cuts off the remainder: 1000 frames give 1666 hundredths,
// "16.66". A rest below 10 needs the extra zero: 1803 frames give 3005, "30.05".
std::string SecondsText(long long frames) {
    const long long hundredths = frames * 100 / 60;
    const long long rest = hundredths % 100;
    return std::to_string(hundredths / 100) + (rest < 10 ? ".0" : ".") + std::to_string(rest);
}

}  // namespace records

namespace records {

std::optional<long long> ShownBest(int chapter, int level) {
    const LevelRecord* record = RecordBook::Find(chapter, level);
    if (!record) return std::nullopt;
    if (record->best) return record->best->frames;
    if (record->bestAssisted) return record->bestAssisted->frames;
    return std::nullopt;
}

std::string ChapterTotalText(int chapter, int levels) {
    long long total = 0;
    int timed = 0;
    for (int level = 1; level <= levels; ++level) {
        if (const auto best = ShownBest(chapter, level)) {
            // Frames are summed and converted once, so cut-off fractions do not add up: two levels
            // of 1003 frames show 16.71 each but total 33.43.
            total += *best;
            ++timed;
        }
    }
    if (timed == 0) return {};
    std::string text = "Best total " + SecondsText(total);
    if (timed < levels) text += " (" + std::to_string(timed) + " of " + std::to_string(levels) + " levels)";
    return text;
}

}  // namespace records
