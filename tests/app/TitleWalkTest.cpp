#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/SaveData.h"
#include "platform/input/InputScript.h"
#include "platform/save/SaveStore.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

// The level starts 120 frames later than with --level: the title fades in, then Start opens
// stage select and Submit starts the selected level. A whole number of six-frame spans keeps
// the physics steps on the same frames of the level, so its replay plays as recorded.
constexpr long long kTitleFrames = 120;
constexpr const char* kMenuPresses = "submit@90,submit@121";

std::string ShiftedReplay(const std::filesystem::path& file, long long by) {
    std::string error;
    const auto replay = engine::InputScript::Parse(testsupport::ReadWholeFile(file), error);
    EXPECT_TRUE(replay.has_value()) << error;
    engine::InputScript shifted;
    for (const engine::ScriptedPress& press : replay->Presses()) {
        shifted.Add({press.action, press.from + by, press.to + by});
    }
    return shifted.ToText();
}

// A save that has seen the intro, as the intro leaves it (chapter 1 open, nothing cleared).
TEST(TitleWalkTest, OneScriptWalksTitleAndStageSelectIntoLevelOneAndClearsIt) {
    const testsupport::TempFolder folder;
    {
        SaveData seenIntro = SaveData::Fresh();
        seenIntro.unlockedChapter = 1;
        seenIntro.boolVars["watchIntro"] = true;
        engine::SaveStore(folder.Path() / "save").Set(SaveData::kStoreKey, seenIntro.ToJson());
    }
    const std::string script =
        std::string(kMenuPresses) + "," +
        ShiftedReplay(std::filesystem::path(WISPRUN_REPLAYS) / "chapter1" / "Level0.input", kTitleFrames);
    const auto recording = folder.Path() / "walk.input";
    const testsupport::GameOutcome run = testsupport::RunGame(
        folder.Path(), {"--until-clear", "--max-frames", "3000", "--input", script, "--record", recording.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.Summary().rfind("wisprun: cleared 1-1 (Level0) in ", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

    const auto stored = engine::SaveStore(folder.Path() / "save").Get(SaveData::kStoreKey);
    ASSERT_TRUE(stored.has_value());
    std::string error;
    const auto record = SaveData::FromJson(*stored, error);
    ASSERT_TRUE(record.has_value()) << error;
    EXPECT_TRUE(record->IsClearedStage(1, 0)) << stored->dump();
    EXPECT_EQ(record->StageProcessCount(), 1000);

    // The recording carries the menu presses too, so the walk replays from it.
    std::string text = testsupport::ReadWholeFile(recording);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    EXPECT_EQ(text, engine::InputScript::Parse(script, error)->ToText());
}

// A new player: Start plays the intro, holding Submit skips it (every flag recorded as if it had
// played), and the intro leads into chapter 1's first level, which the replay clears. The hold
// is placed so the level starts 324 frames later than with --level (54 six-frame spans).
TEST(TitleWalkTest, AFreshSaveWalksTitleAndTheSkippedIntroIntoLevelOneAndClearsIt) {
    const testsupport::TempFolder folder;
    constexpr long long kIntroFrames = 324;
    const std::string script =
        "submit@90,submit@205-285," +
        ShiftedReplay(std::filesystem::path(WISPRUN_REPLAYS) / "chapter1" / "Level0.input", kIntroFrames);
    const testsupport::GameOutcome run =
        testsupport::RunGame(folder.Path(), {"--until-clear", "--max-frames", "4000", "--input", script});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.Summary().rfind("wisprun: cleared 1-1 (Level0) in ", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

    const auto stored = engine::SaveStore(folder.Path() / "save").Get(SaveData::kStoreKey);
    ASSERT_TRUE(stored.has_value());
    std::string error;
    const auto record = SaveData::FromJson(*stored, error);
    ASSERT_TRUE(record.has_value()) << error;
    EXPECT_TRUE(record->boolVars.at("watchIntro"));
    EXPECT_TRUE(record->boolVars.at("watchIntroGameView")) << "skipping records what watching records";
    EXPECT_EQ(record->StageProcessCount(), 1000) << "1-1 cleared";
}

// Chapter 1 cleared to its last level: stage select opens on chapter 2's page with its first
// level selected, and the same walk plays 2-1 to a clear with its replay.
TEST(TitleWalkTest, AfterChapterOneTheWalkStartsChapterTwo) {
    const testsupport::TempFolder folder;
    {
        SaveData chapterOneDone = SaveData::Fresh();
        chapterOneDone.boolVars["watchIntro"] = true;
        chapterOneDone.boolVars["watchChapter1"] = true;
        chapterOneDone.clearedChapter = 1;
        chapterOneDone.clearedStage = 5;
        chapterOneDone.unlockedChapter = 2;
        engine::SaveStore(folder.Path() / "save").Set(SaveData::kStoreKey, chapterOneDone.ToJson());
    }
    const std::string script =
        std::string(kMenuPresses) + "," +
        ShiftedReplay(std::filesystem::path(WISPRUN_REPLAYS) / "chapter2" / "Level0.input", kTitleFrames);
    const testsupport::GameOutcome run =
        testsupport::RunGame(folder.Path(), {"--until-clear", "--max-frames", "3000", "--input", script});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.Summary().rfind("wisprun: cleared 2-1 (Level0) in ", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
}

// Back opens the pause over the level, down selects Quit, Submit presses it: the title comes.
TEST(TitleWalkTest, QuitOnThePauseScreenGoesBackToTheTitle) {
    const testsupport::TempFolder folder;
    const auto sounds = folder.Path() / "sounds.txt";
    const testsupport::GameOutcome run =
        testsupport::RunGame(folder.Path(), {"--level", "1-1", "--frames", "500", "--input",
                                             "back@250,down@260,down@264,submit@270", "--sound-log", sounds.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(testsupport::ReadWholeFile(sounds).find("music_title_loop"), std::string::npos) << "the title's music";
    EXPECT_EQ(run.Summary(), "wisprun: not cleared after 500 frames (8.3 s), no level loaded, 0 restarts");
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
}

}  // namespace
