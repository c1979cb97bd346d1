#include "core/SaveData.h"

#include <gtest/gtest.h>

#include "platform/save/SaveStore.h"

namespace {

SaveData Record(int chapter, int stage) {
    SaveData r = SaveData::Fresh();
    r.clearedChapter = chapter;
    r.clearedStage = stage;
    return r;
}

TEST(SaveData, ProgressComparesLevelPlusChapterTimesThousand) {
    const struct {
        SaveData record;
        int chapter, level;
        bool cleared, unlocked;
    } cases[] = {
        {SaveData::Fresh(), 1, 0, false, false},  // chapter 1 opens only through unlockedChapter
        {Record(1, 9), 1, 9, true, true},
        {Record(1, 9), 1, 10, false, true},
        {Record(1, 9), 2, 0, false, false},
        {Record(2, 0), 1, 9, true, true},  // a later chapter clears every earlier level
        {Record(3, 9), 3, 9, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.record.IsClearedStage(c.chapter, c.level), c.cleared) << c.chapter << "/" << c.level;
        EXPECT_EQ(c.record.IsUnLockedStage(c.chapter, c.level), c.unlocked) << c.chapter << "/" << c.level;
    }
    EXPECT_EQ(Record(3, 9).StageProcessCount(), 3009);
}

TEST(SaveData, FreshRecordHasTheTwelveFlagsInOrder) {
    const SaveData fresh = SaveData::Fresh();
    ASSERT_EQ(fresh.boolVars.size(), 12u);
    std::size_t i = 0;
    for (const auto& [name, value] : fresh.boolVars) {
        EXPECT_EQ(name, SaveData::kFlagNames[i++]);
        EXPECT_FALSE(value);
    }
    EXPECT_TRUE(SaveData().boolVars.empty()) << "a constructed record has no flags";
}

TEST(SaveData, SaveWritesTheFourPropertiesInOrderAndReadsBack) {
    SaveData r = Record(2, 4);
    r.unlockedChapter = 3;
    r.boolVars["watchOutro"] = true;
    r.Save();
    const auto stored = engine::SaveStore::Main().Get("SaveData");
    ASSERT_TRUE(stored.has_value());
    std::vector<std::string> keys;
    for (const auto& [key, value] : stored->items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"clearedChapter", "unlockedChapter", "clearedStage", "boolVars"}));
    std::string error;
    const auto back = SaveData::FromJson(*stored, error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->ToJson(), r.ToJson());
}

TEST(SaveData, StoredRecordsAreCheckedAndMissingFlagsAdded) {
    using nlohmann::ordered_json;
    std::string error;
    const auto partial = SaveData::FromJson(
        ordered_json::parse(R"({"clearedChapter": 1, "boolVars": {"watchIntro": true, "extra": false}})"), error);
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->boolVars.size(), 13u);
    EXPECT_TRUE(partial->boolVars.at("watchIntro"));
    EXPECT_FALSE(partial->boolVars.at("watchTutorial"));

    const char* bad[] = {R"([1, 2])", R"({"clearedStage": "3"})", R"({"clearedStage": 1.5})",
                         R"({"clearedChapter": 99999999999})", R"({"boolVars": [true]})",
                         R"({"boolVars": {"watchIntro": 1}})"};
    for (const char* text : bad) {
        error.clear();
        EXPECT_FALSE(SaveData::FromJson(ordered_json::parse(text), error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
