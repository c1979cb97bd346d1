/*
 * These tests check the input script text both as data and in play. The parsing tests hand text to
 * InputScript::Parse and look at the presses it returns, at the text written back from them, or at
 * the error it fills in. The replay tests build a PlayerInput with callbacks, start a playback of
 * a parsed script or feed a virtual gamepad, run engine frames and compare the frames or names
 * that were heard. Where a recorder listens too, the text it writes is compared as well, which
 * closes the loop from text to input and back. Callbacks, recorder and playback are set up before
 * the first frame runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputFeed.h"
#include "platform/input/InputPlayback.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/runtime/Engine.h"

using namespace engine;

namespace {

// Entries may come in any order, with spaces and line breaks around them. The parsed list is
// sorted by first frame, and a single press ends on the frame it starts, so jump@12 becomes 12 to
// 12. Writing back gives the sorted form without spaces and shortens such a pair to one number
// again.
TEST(InputScript, ReadsPressesAndHoldsAndWritesThemBack) {
    std::string error;
    const auto script = InputScript::Parse(" jump@12, slow@30-90,\nrestart@5 ,back@40", error);
    ASSERT_TRUE(script.has_value()) << error;
    EXPECT_EQ(script->Presses(), (std::vector<ScriptedPress>{
                                     {"restart", 5, 5}, {"jump", 12, 12}, {"slow", 30, 90}, {"back", 40, 40}}));
    EXPECT_EQ(script->ToText(), "restart@5,jump@12,slow@30-90,back@40");
    for (const char* none : {"", "\n", " \n\t"}) {
        const auto empty = InputScript::Parse(none, error);
        ASSERT_TRUE(empty.has_value()) << "no input at all is a valid script: " << error;
        EXPECT_TRUE(empty->Presses().empty());
    }
    // The added newline stands for a text whose only content is its line end; it has to parse like
    // the bare text of a script without presses.
    const auto recorded = InputScript::Parse(InputScript().ToText() + "\n", error);
    EXPECT_TRUE(recorded.has_value()) << "a recording without presses replays: " << error;
    const auto menus = InputScript::Parse("up@1,down@2,left@3,right@4,submit@5-6,cancel@7", error);
    ASSERT_TRUE(menus.has_value()) << error;
    EXPECT_EQ(menus->ToText(), "up@1,down@2,left@3,right@4,submit@5-6,cancel@7");
}

// What follows the word assist on the first line is kept as one trimmed string and is not counted
// among the presses.
TEST(InputScript, AFirstAssistLineIsKeptApartFromThePresses) {
    const struct {
        const char* text;
        const char* assists;
        std::size_t presses;
    } rows[] = {
        {"assist speed=70,air-jump\njump@3,slow@5", "speed=70,air-jump", 2},
        {"  assist safe-ground \n", "safe-ground", 0},
        {"assist safe-ground", "safe-ground", 0},
        {"jump@3", "", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        std::string error;
        const auto script = InputScript::Parse(row.text, error);
        ASSERT_TRUE(script.has_value()) << error;
        EXPECT_EQ(script->Assists(), row.assists);
        EXPECT_EQ(script->Presses().size(), row.presses);
        // The comparison goes through a second parse instead of the raw text, because padding such
        // as the spaces in the second row is not written back.
        const auto again = InputScript::Parse(script->ToText(), error);
        ASSERT_TRUE(again.has_value()) << error;
        EXPECT_EQ(again->Assists(), script->Assists()) << "written back as read";
        EXPECT_EQ(again->Presses(), script->Presses());
    }
    std::string error;
    // An assist line that names nothing is an error, not an empty list of assists.
    EXPECT_FALSE(InputScript::Parse("assist \njump@3", error).has_value());
    EXPECT_FALSE(InputScript::Parse("jump@3\nassist air-jump", error).has_value()) << "only as the first line";
}

// Frames run from 1 to 1000000000, and the limit holds for the end of a range as well as its
// start. The two longest numbers fail differently: 9223372036854775807 still fits a signed 64-bit
// integer but is above the limit, while 99999999999999999999 does not fit at all. A range that
// ends before it starts, such as 4-2, and an empty entry between two commas are refused too.
TEST(InputScript, RefusesWhatItCannotPlay) {
    for (const char* text : {"fly@3", "jump", "jump@", "jump@0", "jump@4-2", "jump@x", "jump@3,,slow@4", "jump@3-4-5",
                             "jump@1000000001", "slow@5-9223372036854775807", "jump@99999999999999999999"}) {
        // A fresh string for each text, so that a message left by the one before cannot satisfy
        // the check below.
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string error;
    EXPECT_TRUE(InputScript::Parse("jump@1000000000", error).has_value()) << "the last frame there is: " << error;
}

TEST(InputScript, ErrorsQuoteAtMostTheStartOfALongEntry) {
    const std::string longName = std::string(300, 'x') + "@3";
    const std::string longFrame = "jump@" + std::string(5000, '7');
    // 150 characters of two bytes make 300 bytes, so a cut made by counting bytes alone could fall
    // between the two halves of a character.
    std::string umlauts;
    for (int i = 0; i < 150; ++i) umlauts += "\xc3\xa4";  // two bytes each
    for (const std::string& text : {longName, longFrame, umlauts + "@1"}) {
        std::string error;
        ASSERT_FALSE(InputScript::Parse(text, error).has_value());
        // The first and last quotation mark enclose the quoted piece, so the distance less one is
        // its length in bytes. The dots that mark a cut stand after the closing mark and are not
        // counted.
        const std::size_t open = error.find('"');
        const std::size_t close = error.rfind('"');
        ASSERT_LT(open, close) << error;
        EXPECT_LE(close - open - 1, InputScript::kMaxQuoted) << error;
        EXPECT_NE(error.find("\"..."), std::string::npos) << error;
        EXPECT_LT(error.size(), 400u) << error;
    }
    std::string error;
    ASSERT_FALSE(InputScript::Parse(umlauts + "@1", error).has_value());
    // 0xC3 is the lead byte of the two, so a quotation mark directly behind it would mean that its
    // second byte was cut off.
    EXPECT_EQ(error.find("\xc3\""), std::string::npos) << "not cut inside a character";
}

TEST(InputScript, LongScriptsKeepTheirOrderAndOversizedOnesAreRefused) {
    std::string text;
    // Frames are written from 20000 down to 1 with two entries each, which gives 40000 presses.
    // Sorting has to reverse the frames and still leave jump before slow within each one, so it
    // must be stable. The text also ends in a comma, which is accepted.
    for (int i = 20000; i >= 1; --i) text += "jump@" + std::to_string(i) + ",slow@" + std::to_string(i) + ",";
    std::string error;
    const auto script = InputScript::Parse(text, error);
    ASSERT_TRUE(script.has_value()) << error;
    ASSERT_EQ(script->Presses().size(), 40000u);
    EXPECT_EQ(script->Presses()[0], (ScriptedPress{"jump", 1, 1}));
    EXPECT_EQ(script->Presses()[1], (ScriptedPress{"slow", 1, 1})) << "same frame: in the order written";
    EXPECT_EQ(script->Presses().back(), (ScriptedPress{"slow", 20000, 20000}));

    // One byte over the limit and nothing but spaces: a short text like this is a valid empty
    // script, so only the size can be the ground for refusal.
    const std::string huge(InputScript::kMaxBytes + 1, ' ');
    EXPECT_FALSE(InputScript::Parse(huge, error).has_value());
    EXPECT_NE(error.find("at most 4194304 are read"), std::string::npos) << error;
}

// The replay tests expect absolute frame numbers, which hold only when each test begins with a
// fresh engine.
class InputReplays : public ::testing::Test {
protected:
    void TearDown() override { Engine::Reset(); }
};

TEST_F(InputReplays, PlaybackActsOnTheScriptedFramesAndARecordingReadsTheSame) {
    PlayerInput input;
    input.Player.Enable();
    std::vector<long long> jumps, slowEnds;
    input.Player.Jump.OnPerformed.Add([&](const ActionContext&) { jumps.push_back(Time::FrameCount()); });
    input.Player.Slow.OnCanceled.Add([&](const ActionContext&) { slowEnds.push_back(Time::FrameCount()); });
    InputRecorder recorder(input);

    std::string error;
    const auto script = InputScript::Parse("jump@3,jump@4,slow@5-8", error);
    ASSERT_TRUE(script.has_value()) << error;
    InputPlayback playback(*script);
    // Ten frames reach past the last release: the hold 5-8 includes frame 8, so its cancel is
    // heard on frame 9.
    Engine::RunFrames(10);
    EXPECT_TRUE(playback.Finished());
    EXPECT_EQ(jumps, (std::vector<long long>{3, 4})) << "back-to-back presses are two presses";
    EXPECT_EQ(slowEnds, (std::vector<long long>{9}));
    EXPECT_EQ(recorder.Script().ToText(), script->ToText());
}

TEST_F(InputReplays, OverlappingHoldsLastWhileAnyOfThemLasts) {
    PlayerInput input;
    input.Player.Enable();
    std::vector<long long> starts, ends;
    input.Player.Slow.OnPerformed.Add([&](const ActionContext&) { starts.push_back(Time::FrameCount()); });
    input.Player.Slow.OnCanceled.Add([&](const ActionContext&) { ends.push_back(Time::FrameCount()); });
    std::string error;
    // The first hold covers 10-20 and 15-25, and 40-45 shares frame 40 with it, so all four merge
    // into one hold from 5 to 45. Frame 46 is not part of it, so slow@46 is a new press: the old
    // hold ends and the new one starts on the same frame, and the new one ends on 47.
    const auto script = InputScript::Parse("slow@5-40,slow@10-20,slow@15-25,slow@40-45,slow@46", error);
    ASSERT_TRUE(script.has_value()) << error;
    InputPlayback playback(*script);
    Engine::RunFrames(50);
    EXPECT_EQ(starts, (std::vector<long long>{5, 46})) << "a hold within a hold presses nothing";
    EXPECT_EQ(ends, (std::vector<long long>{46, 47}));
}

TEST_F(InputReplays, MenuActionsPlayOnTheUIMapAndAreRecordedByName) {
    PlayerInput input;
    input.Player.Enable();
    input.UI.Enable();
    std::vector<std::string> heard;
    input.UI.Submit.OnPerformed.Add([&](const ActionContext&) { heard.push_back("submit"); });
    input.UI.Cancel.OnPerformed.Add([&](const ActionContext&) { heard.push_back("cancel"); });
    // All four directions arrive through the one Navigate action, so the name has to be worked out
    // from the sign of the direction.
    input.UI.Navigate.OnPerformed.Add([&](const ActionContext& c) {
        const Vector2 d = c.Control().direction;
        heard.push_back(d.x < 0 ? "left" : d.x > 0 ? "right" : d.y > 0 ? "up" : "down");
    });
    InputRecorder recorder(input);

    std::string error;
    const auto script = InputScript::Parse("down@2,up@3,right@4,left@5,submit@6-7,cancel@9", error);
    ASSERT_TRUE(script.has_value()) << error;
    InputPlayback playback(*script);
    Engine::RunFrames(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "right", "left", "submit", "cancel"}));
    EXPECT_EQ(recorder.Script().ToText(), script->ToText());
}

TEST_F(InputReplays, AGamepadButtonThatAlsoJumpsIsRecordedAsItPlays) {
    PlayerInput input;
    input.Player.Enable();
    input.UI.Enable();
    InputRecorder recorder(input);
    const int pad = InputFeed::Connect(DeviceKind::Gamepad);
    // Each call takes two frames. The control goes down after the first and up after the second,
    // so the three calls press on frames 1, 3 and 5 and each press is recorded as lasting a single
    // frame.
    const auto press = [&](const char* control) {
        Engine::RunFrame();
        InputFeed::Press(pad, control);
        InputFeed::DispatchQueued();
        Engine::RunFrame();
        InputFeed::Release(pad, control);
        InputFeed::DispatchQueued();
    };
    press("buttonSouth");  // jumps and submits: both replay, and Enter does nothing in play
    press("buttonEast");   // jumps and cancels, but in play it never opens the pause as Escape would
    press("dpad/left");
    EXPECT_EQ(recorder.Script().ToText(), "jump@1,submit@1,jump@3,left@5");
}

}  // namespace
