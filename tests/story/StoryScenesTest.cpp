#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/save/SaveStore.h"
#include "support/CaseNames.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;

// The flags of the record a run left in its save folder.
nlohmann::ordered_json StoredFlags(const std::filesystem::path& folder) {
    const auto stored = engine::SaveStore(folder / "save").Get("SaveData");
    return stored ? (*stored)["boolVars"] : nlohmann::ordered_json::object();
}

std::vector<json> Trace(const std::filesystem::path& file) {
    std::vector<json> steps;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) steps.push_back(json::parse(line));
    return steps;
}

struct StoryCase {
    const char* scene;
    int frames;         // past its timeline's end and the fade that follows
    const char* after;  // what the run says once it has led on
    const char* flag;   // recorded as it starts
};
void PrintTo(const StoryCase& c, std::ostream* out) { *out << c.scene; }

class StoryScene : public ::testing::TestWithParam<StoryCase> {};

// Each story scene plays by itself from a fresh save, records its watch and, at its end, leads
// into the next chapter's first level (a chapter that does not ship yet leads to stage select).
TEST_P(StoryScene, PlaysRecordsItsWatchAndLeadsOn) {
    const StoryCase& c = GetParam();
    testsupport::TempFolder folder;
    const auto run = testsupport::RunGame(folder.Path(), {"--scene", c.scene, "--frames", std::to_string(c.frames)});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find(c.after), std::string::npos) << run.err;
    EXPECT_EQ(StoredFlags(folder.Path()).value(c.flag, false), true) << c.flag;
}

INSTANTIATE_TEST_SUITE_P(
    Story, StoryScene,
    ::testing::Values(StoryCase{"Intro Image Cutscene", 1560, "in 1-1", "watchIntroGameView"},
                      StoryCase{"Chapter1 Cutscene", 1500, "in 2-1", "watchChapter1"},
                      StoryCase{"Chapter2 Cutscene", 1500, "in 3-1", "watchChapter2"},
                      StoryCase{"Chapter3 Cutscene", 1500, "in 4-1", "watchChapter3"}),
    testsupport::PrintedName());

TEST(StoryEnding, TheEndingLeadsIntoTheOutroWhereSheRunsByHerself) {
    testsupport::TempFolder folder;
    const auto trace = folder.Path() / "trace.jsonl";
    const auto run = testsupport::RunGame(
        folder.Path(), {"--scene", "Chapter4 Cutscene", "--frames", "1900", "--trace", trace.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(StoredFlags(folder.Path()).value("watchChapter4", false), true);
    const std::vector<json> steps = Trace(trace);
    ASSERT_FALSE(steps.empty());
    ASSERT_TRUE(steps.back()["x"].is_number()) << "the outro's heroine never came";
    EXPECT_GT(steps.back()["x"].get<double>(), 3) << "she runs by herself";
}

// The outro: with the one gap jumped she runs home and stops by the door; falling into it flies
// her back to where she started.
TEST(StoryOutro, SheRunsHomeAndStopsByTheDoorOrFliesBackFromTheGap) {
    testsupport::TempFolder home;
    const auto homeTrace = home.Path() / "trace.jsonl";
    ASSERT_EQ(testsupport::RunGame(home.Path(), {"--scene", "Outro", "--input", "jump@280", "--frames", "1150",
                                                 "--trace", homeTrace.string()})
                  .code,
              0);
    const std::vector<json> run = Trace(homeTrace);
    ASSERT_GT(run.size(), 100u);
    const double stoppedAt = run.back()["x"].get<double>();
    EXPECT_GT(stoppedAt, 170);
    EXPECT_LT(stoppedAt, 175) << "she does not reach the wall and turn back";
    EXPECT_EQ(run[run.size() - 60]["x"].get<double>(), stoppedAt) << "she stands still by the door";
    for (const json& step : run) EXPECT_FALSE(step["inFly"].get<bool>()) << "frame " << step["frame"];

    testsupport::TempFolder fall;
    const auto fallTrace = fall.Path() / "trace.jsonl";
    ASSERT_EQ(testsupport::RunGame(fall.Path(), {"--scene", "Outro", "--frames", "900", "--trace", fallTrace.string()})
                  .code,
              0);
    bool flew = false;
    for (const json& step : Trace(fallTrace)) flew = flew || step["inFly"].get<bool>();
    EXPECT_TRUE(flew);
    const std::vector<json> back = Trace(fallTrace);
    EXPECT_LT(back.back()["x"].get<double>(), 52) << "she is on the near side of the gap again";
}

}  // namespace
