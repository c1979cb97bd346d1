/*
 * Plays a small level through the real engine and checks what LevelRun reports about it. The level
 * text is compiled, written out as JSON and registered as chapter 1; StartLevel then loads it, and
 * running frames moves play on. Meanwhile LevelRun passes a JSON line per physics step to a sink
 * that gathers them in lines, and keeps the totals for its summary. Each test creates its LevelRun
 * before starting the level, so that the trace begins with the first step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "levelc/Compile.h"
#include "platform/app/Startup.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SoundMixer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneManager.h"
#include "stage/LevelRun.h"
#include "stage/StageDataJson.h"
#include "stage/StageDataLoading.h"
#include "stage/StageManager.h"
#include "stage/StageStarter.h"
#include "support/TempFolder.h"

using namespace stage;

namespace {

// A flat floor with a key on the way to the exit, played as chapter 1 from a level file.
constexpr const char* kFixture = R"(
bounds -2,-8 60,24
grid at=0,-2
##
##                                                      ##
##  >                    k             E                ##
##########################################################
end
)";

class LevelRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::SetRoot(folder.Path());
        content::RegisterContent();
        // Nothing writes a mixer file into the temporary folder, so the mixer is registered from
        // code.
        engine::Assets::RegisterShared(engine::kMixerAddress, engine::SoundMixer::CreateDefault());
        const StageData level = levelc::CompileLevelText(kFixture);
        // Taken from the compiled level, so the expectations follow when the start moves on the
        // map.
        start = level.data.playerData.position;
        folder.Write("Fixture.asset.json", ToJson(level).dump());
        std::string error;
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs without
        // its level.
        ASSERT_TRUE(PlayLevelFileAsChapter(1, folder.Path() / "Fixture.asset.json", error)) << error;
    }
    // The engine is static and shared by the tests, so it is reset after each one.
    void TearDown() override { engine::Engine::Reset(); }

    static void Frames(int count) { engine::Engine::RunFrames(count); }

    LevelRun::TraceSink Collect() {
        // The sink holds a pointer to the fixture, which outlives the LevelRun local to each test
        // body. A line that is not valid JSON makes parse throw, which fails the test.
        return [this](std::string_view line) { lines.push_back(nlohmann::json::parse(line)); };
    }

    testsupport::TempFolder folder;
    engine::Vector3 start;
    std::vector<nlohmann::json> lines;
};

TEST_F(LevelRunTest, TheTraceFollowsTheLevelFromItsLoadToHerRun) {
    LevelRun run(Collect(), {});
    // Chapters count from 1 here but levels from 0, so (1, 0) shows up in the trace as chapter 1,
    // level 1.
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

    // Together with the first 60 this makes 180 frames, or three seconds, which leaves about one
    // second of running to reach full speed.
    Frames(120);  // play starts two seconds after the load
    ASSERT_EQ(static_cast<long long>(lines.size()), engine::Time::StepCount()) << "one line per physics step";
    // Steps count from 1 while the index starts at 0. With the size check above, this rules out
    // lost, repeated and reordered lines.
    for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i]["step"], i + 1);
    // A reference will do, as no frame runs after this and the vector cannot grow under it.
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

TEST_F(LevelRunTest, RestartsKeysAndTheClearAreCountedAndSummedUp) {
    int cleared = 0;
    long long clearedAt = 0;
    LevelRun run(Collect(), [&] {
        ++cleared;
        clearedAt = engine::Time::FrameCount();
    });
    EXPECT_EQ(run.Summary(), "not cleared after 0 frames (0.0 s), no level loaded, 0 restarts");
    StageStarter::StartLevel(1, 0);
    // 150 frames are 2.5 seconds, so she has run for about half a second, roughly 5 units at her
    // speed of 10.
    Frames(150);  // running, short of the key
    EXPECT_EQ(lines.back()["keysTaken"], 0);
    EXPECT_EQ(lines.back()["keysRequired"], 1);
    EXPECT_EQ(lines.back()["exitLocked"], true);
    StageManager::Instance()->Restart();
    Frames(10);
    EXPECT_EQ(lines.back()["inFly"], true);
    StageManager::Instance()->Restart();  // refused mid-flight
    Frames(10);
    // The second call came during the flight and is not counted. The summary's 170 frames are 150
    // + 10 + 10, and 170 / 60 gives the 2.8 seconds.
    EXPECT_EQ(run.Restarts(), 1);
    EXPECT_EQ(run.Summary(),
              "not cleared after 170 frames (2.8 s) in 1-1 (Fixture), 1 restart, keys 0/1");

    // The chapter's end goes on to its cutscene, a scene of its own.
    engine::SceneManager::Register("Chapter1 Cutscene", [](engine::Scene&) {});
    // Runs frame by frame to stop as soon as the clear is reported, and gives up after 1200
    // frames, so a run that never reaches the exit fails instead of hanging.
    for (int i = 0; i < 1200 && cleared == 0; ++i) Frames(1);
    ASSERT_EQ(cleared, 1) << "she runs through the key into the exit";
    EXPECT_EQ(run.Clears(), 1);
    // Finds the first line with the key taken. The exit must be open on that same line, not on a
    // later one.
    const auto taken = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l["keysTaken"] == 1; });
    ASSERT_NE(taken, lines.end());
    EXPECT_EQ((*taken)["exitLocked"], false) << "the last key opens the exit";
    Frames(3);
    EXPECT_EQ(lines.back()["clears"], 1);
    EXPECT_EQ(lines.back()["nowInPlay"], false);
    // The expected time is the frame of the clear over 60, in the summary's own format. The three
    // frames run since the clear must not be added to it.
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(clearedAt) / 60);
    EXPECT_EQ(run.Summary(), "cleared 1-1 (Fixture) in " + std::to_string(clearedAt) + " frames (" + seconds +
                                 " s), 1 restart, keys 1/1");
}

}  // namespace
