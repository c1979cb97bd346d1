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

TEST(InputScript, ReadsPressesAndHoldsAndWritesThemBack) {
    std::string error;
    const auto script = InputScript::Parse(" jump@12, slow@30-90,\nrestart@5 ,back@40", error);
    ASSERT_TRUE(script.has_value()) << error;
    EXPECT_EQ(script->Presses(), (std::vector<ScriptedPress>{
                                     {"restart", 5, 5}, {"jump", 12, 12}, {"slow", 30, 90}, {"back", 40, 40}}));
    EXPECT_EQ(script->ToText(), "restart@5,jump@12,slow@30-90,back@40");
    EXPECT_TRUE(InputScript::Parse("", error).has_value()) << "no input at all is a valid script";
    const auto menus = InputScript::Parse("up@1,down@2,left@3,right@4,submit@5-6,cancel@7", error);
    ASSERT_TRUE(menus.has_value()) << error;
    EXPECT_EQ(menus->ToText(), "up@1,down@2,left@3,right@4,submit@5-6,cancel@7");
}

TEST(InputScript, RefusesWhatItCannotPlay) {
    for (const char* text : {"fly@3", "jump", "jump@", "jump@0", "jump@4-2", "jump@x", "jump@3,,slow@4", "jump@3-4-5"}) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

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
    Engine::RunFrames(10);
    EXPECT_TRUE(playback.Finished());
    EXPECT_EQ(jumps, (std::vector<long long>{3, 4})) << "back-to-back presses are two presses";
    EXPECT_EQ(slowEnds, (std::vector<long long>{9}));
    EXPECT_EQ(recorder.Script().ToText(), script->ToText());
}

TEST_F(InputReplays, MenuActionsPlayOnTheUIMapAndAreRecordedByName) {
    PlayerInput input;
    input.Player.Enable();
    input.UI.Enable();
    std::vector<std::string> heard;
    input.UI.Submit.OnPerformed.Add([&](const ActionContext&) { heard.push_back("submit"); });
    input.UI.Cancel.OnPerformed.Add([&](const ActionContext&) { heard.push_back("cancel"); });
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
