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
        std::optional<std::shared_ptr<const StageDataContainer>> result;
        LoadStageDataContainer(chapter, [&](std::shared_ptr<const StageDataContainer> c) { result = std::move(c); });
        int frames = 0;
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
    Write("StageDatas/Chapter2/Level Data Container.asset.json",
          R"({"chapter": 2, "dataList": ["Level1", "Level0", "Secret"]})");
    Write("StageDatas/Chapter2/Level0.asset.json", LevelStartingAt(0));
    Write("StageDatas/Chapter2/Level1.asset.json", LevelStartingAt(1));
    Write("StageDatas/Chapter2/Secret.asset", LevelStartingAt(7));
    Write("StageDatas/Chapter1/Level0.asset.json", LevelStartingAt(-1));

    int frames = 0;
    const auto container = LoadContainer(2, &frames);
    ASSERT_NE(container, nullptr);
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

}  // namespace
