/*
 * Checks the per-level bookkeeping of RecordBook: best times, attempts, deaths, and the one run
 * kept for replay. CountClear compares a finished run with the best of its own kind, assisted or
 * not, and reports whether it was beaten; each change also goes through to the main SaveStore. The
 * table-driven test plays whole sequences of clears into one level and then looks at the record
 * they leave.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/save/SaveStore.h"
#include "records/RecordBook.h"

namespace {

using records::ClearedRun;
using records::RecordBook;

struct Clear {
    long long frames;
    bool assisted;
    bool newBest;  // what the clear should report
};

struct Sequence {
    const char* name;
    std::vector<Clear> clears;
    std::optional<long long> best, bestAssisted;
    // An unassisted best takes precedence here even when an assisted run was faster; an assisted
    // run is kept only while there is no other.
    long long keptFrames;  // the clear whose input is the kept run
};

class ClearSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(ClearSequence, KeepsTheBestsApartAndTheRunOfTheBestWithout) {
    for (const Clear& clear : GetParam().clears) {
        ClearedRun run{clear.frames, clear.assisted, clear.assisted ? "speed=70" : "",
                       "jump@" + std::to_string(clear.frames), {{0, 1, 2, 1, 1, {}, true}}};
        EXPECT_EQ(RecordBook::CountClear(2, 3, std::move(run)), clear.newBest) << clear.frames;
    }
    const records::LevelRecord* record = RecordBook::Find(2, 3);
    ASSERT_NE(record, nullptr);
    // Every case uses level 2-3 and expects just its own clears, so a case has to start with no
    // record for that level.
    EXPECT_EQ(record->clears, static_cast<long long>(GetParam().clears.size()));
    // Only the frame count is compared, with an empty optional standing for no best of that kind.
    EXPECT_EQ(record->best ? std::optional(record->best->frames) : std::nullopt, GetParam().best);
    EXPECT_EQ(record->bestAssisted ? std::optional(record->bestAssisted->frames) : std::nullopt,
              GetParam().bestAssisted);
    EXPECT_EQ(record->runInput, "jump@" + std::to_string(GetParam().keptFrames));
    // Written through: the store holds the same row.
    EXPECT_EQ(engine::SaveStore::Main().Records().at("2-3"), record->ToRow());
}

// In the third case 700 assisted is followed by 900 without help: slower, yet a new best because
// it is the first of its kind, and its run replaces the kept one. In the last case a second 900
// reports false, as a best has to be strictly beaten.
INSTANTIATE_TEST_SUITE_P(
    Records, ClearSequence,
    ::testing::Values(
        Sequence{"FasterReplaces", {{900, false, true}, {800, false, true}, {850, false, false}}, 800, std::nullopt, 800},
        Sequence{"AssistedNeverReplacesTheRunWithout",
                 {{900, false, true}, {700, true, true}, {650, true, true}}, 900, 650, 900},
        Sequence{"AssistedRunKeptUntilOneWithout", {{700, true, true}, {900, false, true}}, 900, 700, 900},
        Sequence{"AssistedAloneIsKept", {{700, true, true}, {750, true, false}}, std::nullopt, 700, 700},
        Sequence{"EqualIsNoNewBest", {{900, false, true}, {900, false, false}}, 900, std::nullopt, 900}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RecordBook, RestartsCountAttemptsAndDeathsApart) {
    RecordBook::CountRestart(1, 4, false);
    // The last argument marks a death. All three calls count as attempts, but only this one raises
    // deaths.
    RecordBook::CountRestart(1, 4, true);
    RecordBook::CountRestart(1, 4, false);
    const records::LevelRecord* record = RecordBook::Find(1, 4);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->attempts, 3);
    EXPECT_EQ(record->deaths, 1);
    EXPECT_EQ(record->clears, 0);
    EXPECT_FALSE(record->HasRun());
    // Looking up a level nobody has played gives null and no empty record.
    EXPECT_EQ(RecordBook::Find(1, 5), nullptr);
}

TEST(RecordBook, SecondsShowHundredths) {
    for (const auto& [frames, text] : std::vector<std::pair<long long, std::string>>{
             {0, "0.00"}, {1, "0.01"}, {6, "0.10"}, {59, "0.98"}, {60, "1.00"}, {1536, "25.60"}, {3661, "61.01"}}) {
        EXPECT_EQ(records::SecondsText(frames), text) << frames;
    }
}

}  // namespace
