/*
 * Checks that chapters and single levels written as JSON files come out of the loader as data, or
 * fail with a reason. A test writes files into a temporary folder that serves as the asset root,
 * asks for a load, and runs engine frames until the callback has filled a local variable. Files
 * must be written before the load that reads them. Playing a loose level file as a chapter and
 * counting a chapter's levels answer at once through a return value and an error string, so those
 * calls need no frames.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "stage/StageDataJson.h"
#include "stage/StageDataLoading.h"
#include "support/TempFolder.h"

using namespace engine;
using namespace stage;
using stage::StageEditor::StageDataContainer;

namespace {

// std::to_string writes six decimals, so 7 becomes "position": [7.000000, 0, 0]. The whole numbers
// used below survive the trip through text exactly, which is why the tests may compare floats with
// EXPECT_EQ.
std::string LevelStartingAt(float x) {
    return R"({"data": {"playerData": {"position": [)" + std::to_string(x) + ", 0, 0]}}}";
}

class StageDataLoadingTest : public ::testing::Test {
protected:
    void SetUp() override { Assets::SetRoot(folder.Path()); }
    void TearDown() override { Engine::Reset(); }

    void Write(const std::string& relative, const std::string& text) { folder.Write(relative, text); }

    // Runs frames until the container arrives; it needs one for itself and one for its levels.
    std::shared_ptr<const StageDataContainer> LoadContainer(int chapter, int* framesTaken = nullptr) {
        // Two layers tell two outcomes apart: an empty optional means the callback has not run
        // yet, a null pointer inside it means the load answered with a failure. With the pointer
        // alone a failed load would look like one still under way.
        std::optional<std::shared_ptr<const StageDataContainer>> result;
        LoadStageDataContainer(chapter, [&](std::shared_ptr<const StageDataContainer> c) { result = std::move(c); });
        int frames = 0;
        // The limit of five frames ends the wait when no answer comes, so such a load shows as a
        // failed expectation instead of a hanging test.
        while (!result && frames < 5) {
            Engine::RunFrame();
            ++frames;
        }
        if (framesTaken) *framesTaken = frames;
        EXPECT_TRUE(result.has_value()) << "a load always answers";
        return result.value_or(nullptr);
    }

    testsupport::TempFolder folder;
};

TEST_F(StageDataLoadingTest, AContainerHoldsItsListedLevelsInListOrder) {
    // The listed order differs from the alphabetical one, so a loader that sorted by name would be
    // caught.
    Write("StageDatas/Chapter2/Level Data Container.asset.json",
          R"({"chapter": 2, "dataList": ["Level1", "Level0", "Secret"]})");
    Write("StageDatas/Chapter2/Level0.asset.json", LevelStartingAt(0));
    Write("StageDatas/Chapter2/Level1.asset.json", LevelStartingAt(1));
    // This file ends in .asset without .json, and the level must be found all the same.
    Write("StageDatas/Chapter2/Secret.asset", LevelStartingAt(7));
    // Another chapter has a level of the same name; were the wrong folder read, Level0 would start
    // at -1 and not at 0.
    Write("StageDatas/Chapter1/Level0.asset.json", LevelStartingAt(-1));

    int frames = 0;
    const auto container = LoadContainer(2, &frames);
    ASSERT_NE(container, nullptr);
    // One frame brings the container and the next brings the three levels together, where loading
    // them one by one would take four.
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(container->chapter, 2);
    ASSERT_EQ(container->dataList.size(), 3u);
    const struct {
        const char* name;
        float startX;
    } expected[] = {{"Level1", 1}, {"Level0", 0}, {"Secret", 7}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(container->dataList[i].assetName, expected[i].name);
        EXPECT_EQ(container->dataList[i].data.playerData.position.x, expected[i].startX) << expected[i].name;
    }
}

TEST_F(StageDataLoadingTest, AnEmptyChapterLoadsWithNoLevels) {
    // With nothing listed there is no last level to wait for, yet the callback must still come,
    // with a container and not null.
    Write("StageDatas/Chapter3/Level Data Container.asset.json", R"({"chapter": 3, "dataList": []})");
    const auto container = LoadContainer(3);
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(container->dataList.empty());
}

TEST_F(StageDataLoadingTest, ALevelLoadsAloneAndIsNamedAfterItsAsset) {
    Write("Editor/Test Level.asset.json", LevelStartingAt(3));
    std::shared_ptr<const StageData> level;
    LoadStageData("Editor/Test Level.asset", [&](std::shared_ptr<const StageData> l) { level = std::move(l); });
    Engine::RunFrame();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->assetName, "Test Level");
    EXPECT_EQ(level->data.playerData.position.x, 3);
}

TEST_F(StageDataLoadingTest, AnyBrokenPieceFailsTheChapterWithALoggedReasonAndTheGameGoesOn) {
    const std::string good = LevelStartingAt(0);
    // One broken piece fails the whole chapter, even where another listed level is good. In the
    // last case two levels are bad and both are reported, with a closing line that names the two,
    // so reading doesn't stop at the first fault.
    const struct {
        const char* what;
        std::map<std::string, std::string> files;  // under StageDatas/Chapter1/
        std::vector<std::string> logged;
    } cases[] = {
        {"no container", {}, {"Chapter1/Level Data Container.asset", "no file"}},
        {"malformed container",
         {{"Level Data Container.asset.json", R"({"dataList": ["Level0",)"}},
         {"Chapter1/Level Data Container.asset", "not valid JSON"}},
        {"container field of the wrong type",
         {{"Level Data Container.asset.json", R"({"chapter": 1, "dataList": [0]})"}},
         {"Chapter1/Level Data Container.asset", "dataList[0]"}},
        {"listed level missing",
         {{"Level Data Container.asset.json", R"({"dataList": ["Level0", "Level1"]})"}, {"Level0.asset.json", good}},
         {"Chapter1/Level1.asset", "no file", "level \"Level1\" did not load"}},
        {"malformed level",
         {{"Level Data Container.asset.json", R"({"dataList": ["Level0", "Level1"]})"},
          {"Level0.asset.json", R"({"data": {"playerData": })"},
          {"Level1.asset.json", good}},
         {"Chapter1/Level0.asset", "not valid JSON", "level \"Level0\" did not load"}},
        {"level number beyond a double",
         {{"Level Data Container.asset.json", R"({"dataList": ["Level0"]})"},
          {"Level0.asset.json", R"({"data": {"playerData": {"position": [1e400, 0, 0]}}})"}},
         {"Chapter1/Level0.asset", "1e400"}},
        {"level field of the wrong type",
         {{"Level Data Container.asset.json", R"({"dataList": ["Level0", "Level1"]})"},
          {"Level0.asset.json", R"({"data": {"cameraMagnetDatas": [{"size": "big"}]}})"},
          {"Level1.asset.json", R"({"data": {"cutscene": 5}})"}},
         {"Chapter1/Level0.asset", "data.cameraMagnetDatas[0].size", "Chapter1/Level1.asset", "data.cutscene",
          "levels \"Level0\", \"Level1\" did not load"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A file left by an earlier case could fill in for one that this case wants missing. On
        // the first round the folder does not exist yet, which remove_all accepts.
        std::filesystem::remove_all(folder.Path() / "StageDatas");
        Assets::SetRoot(folder.Path());  // forgets what was read for the previous case
        for (const auto& [name, text] : c.files) Write("StageDatas/Chapter1/" + name, text);
        LogCapture capture;
        EXPECT_EQ(LoadContainer(1), nullptr);
        for (const std::string& fragment : c.logged) {
            EXPECT_TRUE(capture.Contains(LogLevel::Error, fragment)) << fragment;
        }
    }
}

TEST_F(StageDataLoadingTest, ALevelFilePlaysAsTheWholeOfItsChapterAndLeavesTheOthersAlone) {
    Write("StageDatas/Chapter1/Level Data Container.asset.json", R"({"dataList": ["Level0", "Level1"]})");
    Write("StageDatas/Chapter1/Level0.asset.json", LevelStartingAt(0));
    Write("StageDatas/Chapter1/Level1.asset.json", LevelStartingAt(1));
    Write("StageDatas/Chapter2/Level Data Container.asset.json", R"({"dataList": ["Level0"]})");
    Write("StageDatas/Chapter2/Level0.asset.json", LevelStartingAt(2));
    testsupport::TempFolder elsewhere;  // outside the game data
    elsewhere.Write("Try Out.asset.json", LevelStartingAt(42));

    std::string error;
    ASSERT_TRUE(PlayLevelFileAsChapter(1, elsewhere.Path() / "Try Out.asset.json", error)) << error;
    std::string countError;
    // The disk lists two levels for this chapter, so 1 shows that the played file has taken the
    // list's place.
    EXPECT_EQ(ChapterLevelCount(1, countError), 1u);

    int frames = 0;
    const auto chapter1 = LoadContainer(1, &frames);
    ASSERT_NE(chapter1, nullptr);
    EXPECT_EQ(frames, 1) << "the file was read up front; the load still answers on a later frame";
    EXPECT_EQ(chapter1->chapter, 1);
    ASSERT_EQ(chapter1->dataList.size(), 1u);
    EXPECT_EQ(chapter1->dataList[0].assetName, "Try Out");
    EXPECT_EQ(chapter1->dataList[0].data.playerData.position.x, 42);

    const auto chapter2 = LoadContainer(2);
    ASSERT_NE(chapter2, nullptr);
    ASSERT_EQ(chapter2->dataList.size(), 1u);
    EXPECT_EQ(chapter2->dataList[0].data.playerData.position.x, 2);
    EXPECT_EQ(ChapterLevelCount(2, countError), 1u);
}

TEST_F(StageDataLoadingTest, ALevelFileThatCannotBePlayedSaysWhyAndChangesNothing) {
    Write("StageDatas/Chapter1/Level Data Container.asset.json", R"({"dataList": ["Level0", "Level1"]})");
    folder.Write("broken.json", R"({"data": {"playerData": )");
    folder.Write("wrong.json", R"({"data": {"playerData": {"position": "here"}}})");
    const struct {
        const char* file;
        const char* why;
    } cases[] = {
        {"missing.json", "cannot read"},
        {"broken.json", "not valid JSON"},
        {"wrong.json", "data.playerData.position"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const LogCapture capture;
        std::string error;
        EXPECT_FALSE(PlayLevelFileAsChapter(1, folder.Path() / c.file, error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        std::string countError;
        // A level put in place would make this count 1, so 2 proves that the failed call replaced
        // nothing.
        EXPECT_EQ(ChapterLevelCount(1, countError), 2u) << "the chapter is still its own";
    }
}

TEST_F(StageDataLoadingTest, ChapterLevelCountNamesAMissingOrBrokenChapter) {
    Write("StageDatas/Chapter2/Level Data Container.asset.json", R"({"dataList": 3})");
    const LogCapture capture;
    std::string error;
    // An empty result stands for failure, which keeps it apart from a chapter that has zero
    // levels.
    EXPECT_FALSE(ChapterLevelCount(5, error).has_value());
    EXPECT_NE(error.find("no chapter 5"), std::string::npos) << error;
    // The string still holds the first failure's text, so this call has to write its own for the
    // next check to pass.
    EXPECT_FALSE(ChapterLevelCount(2, error).has_value());
    EXPECT_NE(error.find("Chapter2/Level Data Container.asset"), std::string::npos) << error;
}

}  // namespace
