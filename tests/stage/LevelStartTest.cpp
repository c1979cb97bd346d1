/*
 * Feeds command lines to the engine's parser and then to PrepareLevelStart, which checks the
 * choice against a temporary data folder where chapter 1 lists three levels and no other chapter
 * exists. Each case ends either in a chapter and level to start or in an error and no start.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "stage/LevelStart.h"
#include "support/TempFolder.h"

using namespace stage;

namespace {

TEST(LevelStart, TheCommandLineChoiceIsCheckedAgainstTheGameData) {
    testsupport::TempFolder folder;
    // Only the listing is written, with no files for A, B and C, so a choice by number is checked
    // against the list's length alone.
    folder.Write("StageDatas/Chapter1/Level Data Container.asset.json", R"({"dataList": ["A", "B", "C"]})");
    folder.Write("elsewhere/mine.json", R"({"data": {"playerData": {"position": [3, 0, 0]}}})");
    engine::Assets::SetRoot(folder.Path());
    const std::string file = (folder.Path() / "elsewhere/mine.json").string();
    // Levels count from 1 on the command line and from 0 in the result: 1-3 becomes level 2, the
    // last of three. Rows with an error leave the loop before their chapter and level are
    // compared.
    const struct {
        std::vector<std::string> args;
        int chapter, level;
        const char* error;  // empty when it plays
    } cases[] = {
        {{}, 1, 0, ""},
        {{"--level", "1-3"}, 1, 2, ""},
        {{"--level", "1-4"}, 0, 0, "--level 1-4: chapter 1 has 3 levels"},
        {{"--level", "2-1"}, 0, 0, "there is no chapter 2"},
        {{"--level-file", file}, 1, 0, ""},
        {{"--level-file", file + ".missing"}, 0, 0, "--level-file: cannot read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const auto options = engine::ParseCommandLine(c.args);
        // Parsing has to succeed even for the rows that fail, because a wrong choice shows only
        // once it is held against the data.
        ASSERT_EQ(options.error, "");
        const engine::LogCapture quiet;
        std::string error;
        const auto start = PrepareLevelStart(options.options, error);
        if (*c.error) {
            EXPECT_FALSE(start.has_value());
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(start.has_value()) << error;
        EXPECT_EQ(start->chapter, c.chapter);
        EXPECT_EQ(start->level, c.level);
    }
}

}  // namespace
