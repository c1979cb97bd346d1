/*
 * Checks a session that plays scripted input and records what was pressed. Begin returns null and
 * fills in the error when the script cannot be used; otherwise frames are run and Finish reports
 * whether the recording was written.
 */
#include "platform/app/ReplaySession.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(ReplaySession, PlaysAScriptFileAndRecordsWhatWasPressed) {
    testsupport::TempFolder folder;
    // The line break after the comma and the one at the end are accepted; the recording below
    // comes back on a single line.
    folder.Write("in.txt", "jump@2,\nrestart@4\n");
    LaunchOptions options;
    options.inputFile = folder.Path() / "in.txt";
    options.record = folder.Path() / "out.txt";
    std::string error;
    {
        auto session = ReplaySession::Begin(options, error);
        ASSERT_NE(session, nullptr) << error;
        // Six frames go past the last press at frame 4, so both presses are in the recording.
        Engine::RunFrames(6);
        EXPECT_TRUE(session->Finish());
    }
    EXPECT_EQ(Read(folder.Path() / "out.txt"), "jump@2,restart@4\n");
    Engine::Reset();
}

TEST(ReplaySession, ARecordingThatCannotBeWrittenIsReportedNamingTheFile) {
    LaunchOptions options;
    options.input = "jump@2";
    // On Linux this device can be opened, but writing to it fails as if the disk were full. The
    // fault therefore shows up at Finish and not at Begin.
    options.record = "/dev/full";
    std::string error;
    auto session = ReplaySession::Begin(options, error);
    ASSERT_NE(session, nullptr) << error;
    Engine::RunFrames(3);
    const LogCapture log;
    EXPECT_FALSE(session->Finish());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The recorded input cannot be written to /dev/full"));
    EXPECT_FALSE(log.Contains("Input recorded"));
    Engine::Reset();
}

TEST(ReplaySession, RefusesAScriptItCannotPlay) {
    testsupport::TempFolder folder;
    std::string error;
    LaunchOptions bad;
    // A press at frame 0 is refused, although the form of the entry is right.
    bad.input = "jump@0";
    EXPECT_EQ(ReplaySession::Begin(bad, error), nullptr);
    EXPECT_NE(error.find("cannot be played"), std::string::npos);
    LaunchOptions missing;
    missing.inputFile = folder.Path() / "none.txt";
    EXPECT_EQ(ReplaySession::Begin(missing, error), nullptr);
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
