/*
 * Converts a level record to and from its save row. ToRow copies without checking, while FromRow
 * validates the key, counts, times, input script and ghost, and gives up at the first failure with
 * a reason the caller can log.
 */
#include "records/LevelRecord.h"

#include <charconv>

#include "platform/input/InputScript.h"

namespace records {
namespace {

// The whole text must be one number from 1 up: "3" passes, while "", "0" and "3x" fail, the last
// because parsing stops before the end.
std::optional<int> LevelPart(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

// The frame count decides whether there is a best; a date without one is dropped.
std::optional<Best> BestOf(const std::optional<std::int64_t>& frames, const std::string& date) {
    if (!frames) return std::nullopt;
    return Best{*frames, date};
}

}  // namespace

std::string LevelRecord::KeyOf(int chapter, int level) { return std::to_string(chapter) + "-" + std::to_string(level); }

engine::save::RecordRow LevelRecord::ToRow() const {
    engine::save::RecordRow row;
    row.key = Key();
    row.attempts = attempts;
    row.deaths = deaths;
    row.clears = clears;
    if (best) {
        row.best = best->frames;
        row.bestDate = best->date;
    }
    if (bestAssisted) {
        row.bestAssisted = bestAssisted->frames;
        row.bestAssistedDate = bestAssisted->date;
    }
    row.runAssists = runAssists;
    row.runInput = runInput;
    row.runGhost = EncodeGhost(ghost);
    return row;
}

std::optional<LevelRecord> LevelRecord::FromRow(const engine::save::RecordRow& row, std::string& error) {
    LevelRecord record;
    // Splits at the first dash, so "1-3" gives 1 and 3. In "1-2-3" the second part is "2-3", which
    // LevelPart refuses.
    const auto dash = row.key.find('-');
    const auto chapter = dash == std::string::npos ? std::nullopt : LevelPart(std::string_view(row.key).substr(0, dash));
    const auto level = dash == std::string::npos ? std::nullopt : LevelPart(std::string_view(row.key).substr(dash + 1));
    if (!chapter || !level) {
        error = "it names no level";
        return std::nullopt;
    }
    record.chapter = *chapter;
    record.level = *level;
    if (row.attempts < 0 || row.deaths < 0 || row.clears < 0) {
        error = "a count is below zero";
        return std::nullopt;
    }
    if ((row.best && *row.best <= 0) || (row.bestAssisted && *row.bestAssisted <= 0)) {
        error = "a best time is not a positive number of frames";
        return std::nullopt;
    }
    record.attempts = row.attempts;
    record.deaths = row.deaths;
    record.clears = row.clears;
    record.best = BestOf(row.best, row.bestDate);
    record.bestAssisted = BestOf(row.bestAssisted, row.bestAssistedDate);
    std::string why;
    // Parsed only as a test: the result is discarded and the record keeps the text itself.
    if (!engine::InputScript::Parse(row.runInput, why)) {
        error = "its input script cannot be played: " + why;
        return std::nullopt;
    }
    // A row without ghost bytes passes with an empty ghost; only damaged bytes reject the record.
    auto ghost = DecodeGhost(row.runGhost);
    if (!ghost) {
        error = "its ghost is not whole frames";
        return std::nullopt;
    }
    record.runAssists = row.runAssists;
    record.runInput = row.runInput;
    record.ghost = std::move(*ghost);
    return record;
}

}  // namespace records
