#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "levelc/Compile.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "stage/LevelRun.h"
#include "stage/StageDataJson.h"
#include "stage/StageDataLoading.h"
#include "stage/StageManager.h"
#include "stage/StageStarter.h"
#include "support/TempFolder.h"

using namespace stage;

namespace {

// A flat floor between two walls, played as chapter 1 from a level file.
constexpr const char* kFixture = R"(
bounds -2,-8 40,24
grid at=0,-2
##
##  >                              ##
####################################
end
)";

class LevelRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::SetRoot(folder.Path());
        content::RegisterContent();
        const StageData level = levelc::CompileLevelText(kFixture);
        start = level.data.playerData.position;
        folder.Write("Fixture.asset.json", ToJson(level).dump());
        std::string error;
        ASSERT_TRUE(PlayLevelFileAsChapter(1, folder.Path() / "Fixture.asset.json", error)) << error;
    }
    void TearDown() override { engine::Engine::Reset(); }

    static void Frames(int count) { engine::Engine::RunFrames(count); }

    LevelRun::TraceSink Collect() {
        return [this](std::string_view line) { lines.push_back(nlohmann::json::parse(line)); };
    }

    testsupport::TempFolder folder;
    engine::Vector3 start;
    std::vector<nlohmann::json> lines;
};

TEST_F(LevelRunTest, TheTraceFollowsTheLevelFromItsLoadToHerRun) {
    LevelRun run(Collect(), {});
    StageStarter::StartLevel(1, 0);
    Frames(60);  // loaded, waiting for play
    ASSERT_FALSE(lines.empty());
    const nlohmann::json waiting = lines.back();
    EXPECT_EQ(waiting["nowInPlay"], false);
    EXPECT_EQ(waiting["vx"], 0);
    EXPECT_EQ(waiting["x"].get<float>(), start.x);
    EXPECT_EQ(waiting["restartX"].get<float>(), start.x);
    EXPECT_EQ(waiting["chapter"], 1);
    EXPECT_EQ(waiting["level"], 1);

    Frames(120);  // play starts two seconds after the load
    ASSERT_EQ(static_cast<long long>(lines.size()), engine::Time::StepCount()) << "one line per physics step";
    for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i]["step"], i + 1);
    const nlohmann::json& running = lines.back();
    EXPECT_EQ(running["frame"], engine::Time::FrameCount());
    EXPECT_EQ(running["nowInPlay"], true);
    EXPECT_EQ(running["grounded"], true);
    EXPECT_EQ(running["faceLeft"], false);
    EXPECT_NEAR(running["vx"].get<float>(), 10, 0.5) << "she runs right at her ground speed";
    EXPECT_GT(running["x"].get<float>(), start.x);
    EXPECT_EQ(running["timeScale"], 1);
    EXPECT_EQ(running["clears"], 0);
}

TEST_F(LevelRunTest, RestartsAndClearsAreCountedAndSummedUp) {
    int cleared = 0;
    LevelRun run(Collect(), [&] { ++cleared; });
    EXPECT_EQ(run.Summary(), "not cleared after 0 frames (0.0 s), no level loaded, 0 restarts");
    StageStarter::StartLevel(1, 0);
    Frames(200);
    StageManager::Instance()->Restart();
    Frames(10);
    EXPECT_EQ(lines.back()["inFly"], true);
    EXPECT_EQ(run.Restarts(), 1);
    StageManager::Instance()->Restart();  // refused mid-flight
    Frames(10);
    EXPECT_EQ(run.Restarts(), 1);
    const std::string frames = std::to_string(engine::Time::FrameCount());
    EXPECT_EQ(run.Summary(), "not cleared after " + frames + " frames (3.7 s) in 1-1 (Fixture), 1 restart");

    const engine::LogCapture quiet;  // the chapter's end goes on to a cutscene this test has not got
    StageManager::Instance()->Clear();
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(run.Clears(), 1);
    Frames(3);
    EXPECT_EQ(lines.back()["clears"], 1);
    EXPECT_EQ(run.Summary(), "cleared 1-1 (Fixture) in " + frames + " frames (3.7 s), 1 restart");
}

}  // namespace
