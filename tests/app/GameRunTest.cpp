/*
 * Runs the real game as a separate process and checks its contract with the command line: exit
 * codes, the closing summary, traces, recordings, screenshots and what stays in the save store.
 * Most tests go through a fixture that compiles a small level and starts each run on the same
 * temporary folder, so a later run in a test finds what an earlier one saved. Tests that need to
 * act on a game while it runs wait for a log line first, then signal it and collect its outcome.
 * Across the cases, exit code 2 goes with a refused choice or input, and 1 with a run that started
 * but failed.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SaveData.h"
#include "levelc/Compile.h"
#include "platform/save/SaveStore.h"
#include "stage/StageDataJson.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

using testsupport::GameOutcome;

// GoogleTest builds a new fixture for each test, so saves carry over between the runs of one test
// but not from one test to another.
class GameRunTest : public ::testing::Test {
protected:
    // The file's name becomes the level's name, which is why summaries say "Fixture". The JSON
    // text is kept as well, because some tests write it again into an asset folder of their own.
    void SetUp() override {
        // A key on the way to the exit: she clears it without any input.
        const stage::StageData level = levelc::CompileLevelText(R"(
bounds -2,-8 60,24
grid at=0,-2
##
##                                        ##
##  >           k            E            ##
############################################
end
)");
        fixtureText = stage::ToJson(level).dump();
        folder.Write("Fixture.asset.json", fixtureText);
        levelFile = (folder.Path() / "Fixture.asset.json").string();
    }

    // The runs' stderr must be safe for a terminal: no control bytes but line ends.
    static void ExpectPrintable(const std::string& err) {
        // Without the cast, bytes from 0x80 up could be negative as char and fail the range test.
        // They pass here: this looks for control bytes such as escape, 0x1b, and for delete, 0x7f.
        // A failed ASSERT leaves just this helper, and the calling test goes on.
        for (char c : err) {
            const auto byte = static_cast<unsigned char>(c);
            ASSERT_TRUE(byte >= 0x20 || byte == '\n') << "byte " << int(byte) << " in\n" << err;
            ASSERT_NE(byte, 0x7f) << err;
        }
    }

    GameOutcome Game(const std::vector<std::string>& args) const { return testsupport::RunGame(folder.Path(), args); }

    testsupport::TempFolder folder;
    std::string fixtureText;
    std::string levelFile;
};

TEST_F(GameRunTest, ALevelFileRunUntilItsClearTracesEveryStepAndSumsUp) {
    const GameOutcome run = Game({"--level-file", levelFile, "--until-clear", "--max-frames", "3000", "--trace", "-"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string summary = run.Summary();
    // A level given as a file is reported as 1-1, whatever its name.
    EXPECT_EQ(summary.rfind("wisprun: cleared 1-1 (Fixture) in ", 0), 0u) << summary;
    EXPECT_NE(summary.find(", 0 restarts, keys 1/1"), std::string::npos) << summary;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

    std::istringstream lines(run.out);
    std::string line;
    long long steps = 0;
    nlohmann::json last;
    while (std::getline(lines, line)) {
        last = nlohmann::json::parse(line);
        // Steps must count 1, 2, 3 without a gap, so a lost or repeated trace line fails at the
        // place where it happens.
        ASSERT_EQ(last["step"], ++steps);
    }
    EXPECT_EQ(last["clears"], 1) << "the run stops in the frame of the clear";
    // Ties the two outputs together: the frame of the last traced step must be the frame count in
    // the summary. The words around the number keep it from matching part of a longer one.
    const std::string frames = " in " + std::to_string(last["frame"].get<long long>()) + " frames ";
    EXPECT_NE(summary.find(frames), std::string::npos) << summary;
}

// A level file being tried out leaves the player's progress alone, unless the run was given a
// save folder of its own.
TEST_F(GameRunTest, ALevelFileClearChangesProgressOnlyInAFolderNamedForTheRun) {
    const auto home = folder.Path() / "home";
    const nlohmann::ordered_json fresh = SaveData::Fresh().ToJson();
    // The temporary store is gone at the end of this statement, so the game started below does not
    // find the folder in use.
    engine::SaveStore(home).Set("SaveData", fresh);
    // This run goes through the shell because its save folder has to come from the environment, as
    // a player's own would, and not from an option. Quoting keeps paths with spaces in one piece.
    const std::string command = "WISPRUN_SAVE_DIR=" + testsupport::ShellQuoted(home.string()) +
                                " SDL_VIDEODRIVER=offscreen ALSOFT_LOGLEVEL=0 " + testsupport::ShellQuoted(WISPRUN_GAME) +
                                " --headless --mute --until-clear --max-frames 3000 --level-file " +
                                testsupport::ShellQuoted(levelFile) + " >/dev/null 2>&1 </dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(engine::SaveStore(home).Get("SaveData"), std::optional(fresh)) << "the player's record is left alone";

    const GameOutcome named = Game({"--level-file", levelFile, "--until-clear", "--max-frames", "3000"});
    ASSERT_EQ(named.code, 0) << named.err;
    const auto kept = engine::SaveStore(folder.Path() / "save").Get("SaveData");
    ASSERT_TRUE(kept.has_value());
    // Stages count from 0 in the record, so clearing 1-1 stores 0.
    EXPECT_EQ((*kept)["clearedStage"], 0);
}

// Two copies of the game on one save folder: the second says it keeps no progress and its
// clear leaves the store as the first copy has it.
TEST_F(GameRunTest, ASecondCopyOnTheSameSaveFolderKeepsNoProgress) {
    // The frame count is far more than the test needs, so the first copy is still holding the
    // folder when the second one starts.
    testsupport::RunningGame first(folder.Path(), {"--frames", "1000000"});
    // The log line shows that the first copy has got as far as its save data. Without this wait
    // the second copy could reach the folder first, and the roles would be swapped.
    ASSERT_TRUE(first.WaitForErr("SaveData Key Doesn't Exist And Create", std::chrono::seconds(20))) << first.ErrSoFar();
    const testsupport::TempFolder other;
    // The second copy works in a folder of its own, but is pointed at the first copy's saves.
    const GameOutcome second = testsupport::RunGame(other.Path(), {"--level-file", levelFile, "--until-clear", "--max-frames",
                                                                   "3000", "--save-dir", (folder.Path() / "save").string()});
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.Summary().rfind("wisprun: cleared 1-1 (Fixture)", 0), 0u) << second.err;
    EXPECT_NE(second.err.find("another copy of Wisprun is playing on the save folder"), std::string::npos) << second.err;
    kill(first.Pid(), SIGTERM);
    // Waits for the first copy to be gone before the store is opened here.
    ASSERT_TRUE(first.Finish(std::chrono::seconds(20)).has_value());
    // The first copy was given no input and had no record to begin with, so a record found now is
    // taken as the second copy's.
    EXPECT_FALSE(engine::SaveStore(folder.Path() / "save").Has("SaveData")) << "the second copy's clear was kept";
}

TEST_F(GameRunTest, GivingUpAndBadChoicesSayWhatHappened) {
    // Loaded, not yet running.
    const GameOutcome short_ = Game({"--level-file", levelFile, "--until-clear", "--max-frames", "150"});
    EXPECT_EQ(short_.code, 0);
    // Giving up is not an error, hence exit code 0 above. The time follows from 60 frames a
    // second: 150 / 60 = 2.5.
    EXPECT_EQ(short_.Summary(), "wisprun: not cleared after 150 frames (2.5 s) in 1-1 (Fixture), 0 restarts, keys 0/1");

    // The first message stops before the number of levels, so the chapter can grow without
    // touching this test.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {
        {{"--level", "1-99"}, "wisprun: --level 1-99: chapter 1 has "},
        {{"--level", "one"}, "wisprun: --level needs CHAPTER-LEVEL"},
        {{"--level-file", "/nowhere/level.json"}, "wisprun: --level-file: cannot read /nowhere/level.json"},
        {{"--max-frames", "10"}, "wisprun: --max-frames only limits --until-clear"},
        {{"--trace", "/nowhere/trace.jsonl"}, "wisprun: --trace: cannot write /nowhere/trace.jsonl"},
        {{"--scene", "Nowhere"}, "wisprun: --scene: there is no scene named \"Nowhere\""},
        {{"--scene", "InGame", "--level", "1-2"}, "wisprun: give --scene or a level to start, not both"},
    };
    for (const auto& c : bad) {
        const GameOutcome run = Game(c.args);
        EXPECT_EQ(run.code, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// A full disk loses a trace or a recording; the run says so, naming the file, and fails.
TEST_F(GameRunTest, ATraceOrRecordingThatCannotBeWrittenFailsTheRun) {
    // On Linux /dev/full can be opened, but writing to it fails as on a full disk. That is why
    // these runs start and end with 1, while a path that cannot be opened at all is refused with
    // 2.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--trace", "/dev/full"}, "[error] The trace cannot be written to /dev/full"},
        {{"--input", "jump@30", "--record", "/dev/full"}, "[error] The recorded input cannot be written to /dev/full"},
    };
    for (const auto& c : cases) {
        // 120 frames leave room for the jump at 30, so the recording has a press to write.
        std::vector<std::string> args{"--level-file", levelFile, "--frames", "120"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const GameOutcome run = Game(args);
        EXPECT_EQ(run.code, 1) << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The message of a successful recording must not appear next to the error.
        EXPECT_EQ(run.err.find("Input recorded"), std::string::npos) << run.err;
    }
}

// A run without presses records a script that replays; a script too large is refused unread.
TEST_F(GameRunTest, AnEmptyRecordingReplaysAndAnOversizedScriptIsRefused) {
    const std::string recording = (folder.Path() / "none.txt").string();
    const GameOutcome recorded = Game({"--level-file", levelFile, "--frames", "30", "--record", recording});
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    const GameOutcome replayed = Game({"--level-file", levelFile, "--frames", "30", "--input-file", recording});
    EXPECT_EQ(replayed.code, 0) << replayed.err;

    // 5 << 20 is 5242880 bytes, above the limit of 4194304 that the message names.
    folder.Write("huge.txt", std::string(5u << 20, ' '));
    const GameOutcome huge =
        Game({"--level-file", levelFile, "--frames", "30", "--input-file", (folder.Path() / "huge.txt").string()});
    EXPECT_EQ(huge.code, 2);
    EXPECT_NE(huge.Summary().find("huge.txt holds more than 4194304 bytes"), std::string::npos) << huge.err;
}

// One broken level keeps its chapter's list from loading: a run that chose a level there fails.
TEST_F(GameRunTest, ARunWhoseLevelCannotLoadFails) {
    folder.Write("data/StageDatas/Chapter1/Level Data Container.asset.json",
                 R"({"chapter": 1, "dataList": ["Fixture", "Broken"]})");
    folder.Write("data/StageDatas/Chapter1/Fixture.asset.json", fixtureText);
    // The JSON breaks off after its first key, so it cannot be parsed. The run below chooses 1-1,
    // which is the intact Fixture, and must fail all the same.
    folder.Write("data/StageDatas/Chapter1/Broken.asset.json", R"({"data": )");
    const GameOutcome run = Game({"--assets", (folder.Path() / "data").string(), "--level", "1-1", "--frames", "300"});
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find("its level \"Broken\" did not load"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("wisprun: the chosen level could not be loaded\n"), std::string::npos) << run.err;
}

// A level needs the heroine's start; the rest of the format may be left out.
TEST_F(GameRunTest, LevelFilesWithoutWhatALevelNeedsAreRefusedNamingTheField) {
    // The message must give the path to the offending field, with the index where a list is
    // involved, as in data.objectDatas[0].template.
    const struct {
        const char* text;
        const char* message;
    } bad[] = {
        {R"({"data": {}})", "data.playerData is missing"},
        {R"({"data": {"playerData": {"isFaceLeft": true}}})", "data.playerData.position is missing"},
        {R"({"data": {"playerData": {"position": "here"}}})", "data.playerData.position must be a list of 3 numbers"},
        {R"({"data": {"playerData": {"position": [0, 0, 0]}, "objectDatas": [{}]}})",
         "data.objectDatas[0].template must name an object template"},
        {R"({"level": {}})", "data is missing"},
        {R"({"data": {"playerData": {"position": [10000000, 0, 0]}}})",
         "data.playerData.position[0] must lie within the world"},
    };
    for (const auto& c : bad) {
        folder.Write("bad.json", c.text);
        const GameOutcome run = Game({"--level-file", (folder.Path() / "bad.json").string(), "--frames", "5"});
        EXPECT_EQ(run.code, 2) << c.text << "\n" << run.err;
        EXPECT_NE(run.Summary().find("wisprun: --level-file: "), std::string::npos) << run.err;
        EXPECT_NE(run.Summary().find(c.message), std::string::npos) << run.err;
    }

    // The counterpart to the refusals: a start position alone makes a level that runs.
    folder.Write("start.json", R"({"data": {"playerData": {"position": [0, 0, 0]}}})");
    const GameOutcome bare = Game({"--level-file", (folder.Path() / "start.json").string(), "--frames", "5"});
    EXPECT_EQ(bare.code, 0) << bare.err;
}

TEST_F(GameRunTest, TheAssetFolderMustHoldGameDataAndIsTheFolderNamedAsRead) {
    const auto missing = folder.Path() / "nowhere";
    const GameOutcome absent = Game({"--assets", missing.string(), "--frames", "5"});
    EXPECT_EQ(absent.code, 2);
    EXPECT_EQ(absent.Summary(), "wisprun: --assets: " + missing.string() + " is not a folder");
    // The level file exists but is no folder, so it gets the same answer as a path that does not
    // exist.
    const GameOutcome file = Game({"--assets", levelFile, "--frames", "5"});
    EXPECT_EQ(file.code, 2);
    EXPECT_EQ(file.Summary(), "wisprun: --assets: " + levelFile + " is not a folder");

    std::filesystem::create_directories(folder.Path() / "empty");
    const GameOutcome empty = Game({"--assets", (folder.Path() / "empty").string(), "--frames", "5"});
    EXPECT_EQ(empty.code, 2);
    EXPECT_NE(empty.Summary().find(" holds no game data"), std::string::npos) << empty.err;

    // A folder of its own: its level is the one played, from nowhere else.
    folder.Write("data/StageDatas/Chapter1/Level Data Container.asset.json", R"({"chapter": 1, "dataList": ["Fixture"]})");
    folder.Write("data/StageDatas/Chapter1/Fixture.asset.json", fixtureText);
    const GameOutcome own = Game({"--assets", (folder.Path() / "data").string(), "--level", "1-1", "--frames", "150"});
    EXPECT_EQ(own.code, 0) << own.err;
    EXPECT_NE(own.err.find("[info] Assets from " + (folder.Path() / "data").string() + "\n"), std::string::npos)
        << own.err;
    // 150 frames are too few for a clear, but the summary of an unfinished run names its level
    // too, and that is all this needs.
    EXPECT_NE(own.Summary().find(" in 1-1 (Fixture), "), std::string::npos) << own.Summary();

    // Without the flag the line names the folder the shipped levels are read from.
    const GameOutcome shipped = Game({"--frames", "1"});
    const std::string marker = "[info] Assets from ";
    const auto at = shipped.err.find(marker);
    ASSERT_NE(at, std::string::npos) << shipped.err;
    // Cuts out the text between the marker and the end of its line. The marker has 19 characters,
    // so if it began at 0 and the line ended at 30, this would take 11 characters from position
    // 19.
    const std::filesystem::path root =
        shipped.err.substr(at + marker.size(), shipped.err.find('\n', at) - at - marker.size());
    EXPECT_TRUE(std::filesystem::is_regular_file(root / "StageDatas/Chapter1/Level Data Container.asset.json"))
        << root;
}

TEST_F(GameRunTest, AScreenshotIsAPngThatMustBeWritten) {
    const auto shot = folder.Path() / "shot.png";
    const GameOutcome good = Game({"--frames", "2", "--screenshot", shot.string()});
    EXPECT_EQ(good.code, 0) << good.err;
    // A PNG file begins with the byte 0x89, and the letters follow from position 1.
    EXPECT_EQ(testsupport::ReadWholeFile(shot).substr(1, 3), "PNG");

    const struct {
        std::string path;
        int code;
        std::string message;
    } bad[] = {
        {(folder.Path() / "shot.jpg").string(), 2, "wisprun: --screenshot writes a PNG picture"},
        {"/nowhere/shot.png", 2, "wisprun: --screenshot: cannot write /nowhere/shot.png"},
        // Opens, but every write fails: the run ends, then says the picture is missing.
        {(folder.Path() / "full.png").string(), 1, "wisprun: --screenshot: " + (folder.Path() / "full.png").string() + " was not written"},
    };
    // The link gives /dev/full a name ending in .png, so the run gets past the check of the file
    // type and fails at the writing. It has to exist before the loop starts.
    std::filesystem::create_symlink("/dev/full", folder.Path() / "full.png");
    for (const auto& c : bad) {
        const GameOutcome run = Game({"--frames", "2", "--screenshot", c.path});
        EXPECT_EQ(run.code, c.code) << c.path << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // A refused name must not leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "shot.jpg"));
}

// Screenshots at a phone's size, and runs that act as on a touch device.
TEST_F(GameRunTest, SizeAndTouchMakeAPhoneOfTheRun) {
    const auto shot = folder.Path() / "phone.png";
    const GameOutcome upright = Game({"--size", "720x1600", "--frames", "2", "--screenshot", shot.string()});
    ASSERT_EQ(upright.code, 0) << upright.err;
    const std::string png = testsupport::ReadWholeFile(shot);
    // A PNG has 8 bytes of signature, then the header chunk's length and type at 4 bytes each, so
    // the width starts at 16 and the height at 20. Reading both needs the first 24 bytes.
    ASSERT_GT(png.size(), 24u);
    // PNG numbers are big-endian: the bytes 00 00 02 D0 build up to 2, then 2 * 256 + 208 = 720.
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(png[at + i]);
        return value;
    };
    EXPECT_EQ(word(16), 720u) << "the picture's width";
    EXPECT_EQ(word(20), 1600u) << "and height";
    const GameOutcome malformed = Game({"--size", "720by1600", "--frames", "2"});
    EXPECT_EQ(malformed.code, 2);
    EXPECT_NE(malformed.err.find("--size needs WIDTHxHEIGHT"), std::string::npos) << malformed.err;

    // The first play on a touch device stops in the tutorial; once it has been seen, the level
    // runs through.
    const std::vector<std::string> touchRun = {"--touch", "--level-file", levelFile, "--until-clear", "--max-frames",
                                               "1500"};
    // The two runs have the same arguments and differ just in what the shared save folder holds.
    // Their order matters: the first is the one that meets the tutorial, and the second relies on
    // its having been seen.
    const GameOutcome first = Game(touchRun);
    EXPECT_EQ(first.Summary().rfind("wisprun: not cleared after 1500 frames", 0), 0u) << first.err;
    const GameOutcome again = Game(touchRun);
    EXPECT_EQ(again.Summary().rfind("wisprun: cleared", 0), 0u) << again.err;
}

// Ctrl+C in the terminal: the run stops at once and still sums up. (Measured by hand: well
// under 0.2 s; the limit here only keeps a hung game from hanging the suite.)
TEST_F(GameRunTest, AnInterruptEndsTheRunPromptlyWithItsSummary) {
    // With neither a frame limit nor --until-clear, the run is left to be ended by the signal.
    testsupport::RunningGame game(folder.Path(), {"--level-file", levelFile});
    // Makes sure the signal reaches a game that is under way and not a process still starting up.
    ASSERT_TRUE(game.WaitForErr("SaveData Key Doesn't Exist And Create", std::chrono::seconds(30))) << game.ErrSoFar();
    ASSERT_EQ(kill(game.Pid(), SIGINT), 0);
    const auto run = game.Finish(std::chrono::seconds(5));
    // An empty result means the game outlived the wait, so it must be ruled out before the outcome
    // is read.
    ASSERT_TRUE(run.has_value()) << "still running 5 s after the interrupt\n" << game.ErrSoFar();
    EXPECT_EQ(run->code, 0) << run->err;
    EXPECT_EQ(run->Summary().rfind("wisprun: not cleared after ", 0), 0u) << run->err;
}

// What a terminal shows of a bad file is escaped, whatever bytes it holds.
TEST_F(GameRunTest, BadBytesAreNeverEchoedRawToTheTerminal) {
    // Holds a bare control byte, an escape sequence that would colour a terminal's text, and two
    // bytes that are not valid UTF-8.
    folder.Write("bytes.json", "{\"data\": \x01\x1b[31m\xff\xfe}");
    const GameOutcome level = Game({"--level-file", (folder.Path() / "bytes.json").string(), "--frames", "5"});
    EXPECT_EQ(level.code, 2);
    ExpectPrintable(level.err);
    folder.Write("bytes.input", "jump@\x1b[2J\xff");
    const GameOutcome input = Game({"--input-file", (folder.Path() / "bytes.input").string(), "--frames", "5"});
    EXPECT_EQ(input.code, 2);
    ExpectPrintable(input.err);
    // The bytes must appear spelled out as text. This also covers 0xff, which ExpectPrintable
    // would let through raw.
    EXPECT_NE(input.err.find("\\x1b[2J\\xff"), std::string::npos) << input.err;
}

// A progress record the game cannot read is kept, and the clear's save starts a fresh one.
TEST_F(GameRunTest, ADamagedProgressRecordIsKeptAsideBeforeTheNextSave) {
    const auto saves = folder.Path() / "save";
    const std::string damaged = "{\"clearedStage\": 4, \x01 not JSON";
    {
        // Lets the store create its own file and tables, then closes it at the end of the
        // statement so that SQLite can open the same file directly. The value 0 is a placeholder
        // for the damaged text.
        engine::SaveStore(saves).Set("SaveData", 0);  // a store of the game's own shape
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((saves / "save.db").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* put = nullptr;
        // The store takes JSON values, so text that is not JSON has to be put in with plain SQL.
        sqlite3_prepare_v2(db, "UPDATE entries SET value = ?1 WHERE key = 'SaveData'", -1, &put, nullptr);
        sqlite3_bind_text(put, 1, damaged.c_str(), static_cast<int>(damaged.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(put), SQLITE_DONE);
        // The statement goes before the connection, because sqlite3_close refuses to close while a
        // statement is still open. The connection must be closed before the game runs on this
        // file.
        sqlite3_finalize(put);
        sqlite3_close(db);
    }
    const GameOutcome run = Game({"--level-file", levelFile, "--until-clear", "--max-frames", "3000"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.Summary().rfind("wisprun: cleared 1-1 (Fixture)", 0), 0u) << run.err;
    ExpectPrintable(run.err);
    EXPECT_NE(run.err.find("kept in the save store as 'SaveData.damaged-"), std::string::npos) << run.err;

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((saves / "save.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* aside = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM entries WHERE key LIKE 'SaveData.damaged-%'", -1, &aside, nullptr);
    ASSERT_EQ(sqlite3_step(aside), SQLITE_ROW);
    // Result columns count from 0, so 1 is the value, unlike the bound parameters above, which
    // count from 1. The copy must match the damaged text byte for byte.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(aside, 1))), damaged);
    EXPECT_EQ(sqlite3_step(aside), SQLITE_DONE) << "one copy";
    sqlite3_finalize(aside);
    sqlite3_close(db);
    const auto fresh = engine::SaveStore(saves).Get("SaveData");
    ASSERT_TRUE(fresh.has_value());
    EXPECT_EQ((*fresh)["clearedChapter"], 1) << "the clear's progress is saved";
    // The damaged text spoke of stage 4. Finding 0 shows that the new record comes from this clear
    // of 1-1 and took nothing over from the old one.
    EXPECT_EQ((*fresh)["clearedStage"], 0);
}

TEST_F(GameRunTest, TheWindowsSizeIsRememberedAtQuit) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const auto saves = folder.Path() / "save";
    // A real window on a virtual screen: the offscreen driver has no window to remember.
    const std::string command = "xvfb-run -a env SDL_VIDEODRIVER=x11 ALSOFT_LOGLEVEL=0 " +
                                testsupport::ShellQuoted(WISPRUN_GAME) + " --mute --frames 30 --save-dir " +
                                testsupport::ShellQuoted(saves.string()) + " >/dev/null 2>&1 </dev/null";
    // The command returns once the game has exited, so the store read next holds what was saved at
    // quit.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto window = engine::SaveStore(saves).Get("Settings.Window");
    ASSERT_TRUE(window.has_value()) << "the window's settings are saved before the store closes";
    // No --size was given, so these are the measures the window opens with.
    EXPECT_EQ((*window)["width"], 1280);
    EXPECT_EQ((*window)["height"], 720);
}

}  // namespace
