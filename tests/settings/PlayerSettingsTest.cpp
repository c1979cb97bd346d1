/*
 * Checks how player settings travel through a save store: what is written comes back equal, what
 * is missing takes its default silently, and what cannot be used is corrected with a warning. Each
 * case fills a fresh store, starts a log capture, reads the settings and looks at both the values
 * and the log. Numbers out of range move to the nearest bound, values of the wrong kind fall back
 * to the default, and one bad entry among the controls discards all the stored bindings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioPreferences.h"
#include "platform/core/Log.h"
#include "platform/save/SaveStore.h"
#include "settings/PlayerSettings.h"

namespace {

using settings::PlayerSettings;

// Compares the whole table, so a reader that kept the usable part of a faulty entry would fail.
bool DefaultBindings(const PlayerSettings& s) { return s.controls == engine::ActionBindings::Defaults(); }

TEST(PlayerSettings, EverySettingComesBackFromTheStoreAsWritten) {
    // Each row changes one setting or one small group, so a failure names the field that was lost
    // on the way.
    const struct {
        const char* name;
        std::function<void(PlayerSettings&)> change;
    } rows[] = {
        {"music volume", [](PlayerSettings& s) { s.audio.musicVolume = 0.3f; }},
        {"effects volume", [](PlayerSettings& s) { s.audio.effectsVolume = 0; }},
        {"reduce flashing", [](PlayerSettings& s) { s.effects.reduceFlashing = true; }},
        {"reduce motion", [](PlayerSettings& s) { s.effects.reduceMotion = true; }},
        {"fullscreen", [](PlayerSettings& s) { s.window.fullscreen = true; }},
        {"window size", [](PlayerSettings& s) { s.window = {1600, 900, false}; }},
        {"game speed", [](PlayerSettings& s) { s.gameSpeed = 70; }},
        {"frame time shown", [](PlayerSettings& s) { s.showFrameTime = true; }},
        {"extra air jump", [](PlayerSettings& s) { s.extraAirJump = true; }},
        {"timer shown", [](PlayerSettings& s) { s.showTimer = true; }},
        {"ghost off", [](PlayerSettings& s) { s.ghost = false; }},
        {"safe ground", [](PlayerSettings& s) { s.safeGround = true; }},
        {"bindings", [](PlayerSettings& s) {
             // The swap alters two actions at once, and both must be stored for the table to come
             // back equal.
             s.controls.Assign(engine::BindableAction::Jump, engine::ActionBindings::Column::Key, 0,
                               *engine::FindControl(engine::DeviceKind::Keyboard, "s"));  // swaps with slow
             // A slot emptied by the player has to come back empty and not be filled with its
             // default again.
             s.controls.Set(engine::BindableAction::Up, engine::ActionBindings::Column::Button, 0, std::nullopt);
         }},
        {"touch size", [](PlayerSettings& s) { s.touch.size = 130; }},
        {"touch places", [](PlayerSettings& s) {
             // A fractional offset must survive without being rounded.
             s.touch.jump = {false, true, {200.5f, 310}};
             // 0 and 4096 are the ends of the permitted range and count as inside it, so they come
             // back unchanged and without a warning.
             s.touch.slow = {true, false, {0, 4096}};
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PlayerSettings changed;
        row.change(changed);
        // A row that changed nothing would pass even if its setting were never stored.
        ASSERT_FALSE(changed == PlayerSettings{}) << "the row changes something";
        engine::SaveStore store;
        changed.Write(store);
        // Begun after the write, so only warnings from reading are counted.
        const engine::LogCapture log;
        EXPECT_TRUE(PlayerSettings::Read(store) == changed);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    }
}

TEST(PlayerSettings, AStoreFromBeforeTheAssistsKeepsItsVolumesAndDefaultsTheRest) {
    engine::SaveStore store;
    // Only the volumes are stored. All the other groups are absent, as are any that may be added
    // later, and must read as defaults.
    store.Set(engine::AudioPreferences::kStoreKey, {{"musicVolume", 0.4}, {"effectsVolume", 0.6}});
    const engine::LogCapture log;
    const PlayerSettings read = PlayerSettings::Read(store);
    EXPECT_FLOAT_EQ(read.audio.musicVolume, 0.4f);
    EXPECT_FLOAT_EQ(read.audio.effectsVolume, 0.6f);
    EXPECT_EQ(read.gameSpeed, 100);
    EXPECT_TRUE(read.effects == engine::EffectSettings{});
    EXPECT_TRUE(read.window == engine::WindowSettings{});
    EXPECT_TRUE(read.controls == engine::ActionBindings::Defaults());
    EXPECT_TRUE(read.touch == settings::TouchLayout{});
    // Absence has to stay silent, or each start with an older store would fill the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "missing keys are no fault";
}

TEST(PlayerSettings, StoredValuesOutOfRangeOrOfTheWrongKindAreClampedOrDefaultedAndLogged) {
    // Clamping goes to the nearest bound, not to the default: a game speed of 30 becomes 50,
    // though the default is 100. A number inside the range but between steps moves to a step: 75
    // becomes 80 and a touch size of 84 becomes 80. Stored bindings replace an action's list
    // without swapping, so "s" for jump collides with slow, which still has it, and the defaults
    // are used.
    const struct {
        const char* key;
        nlohmann::ordered_json stored;
        // A predicate and not an expected value, since the rows look at fields of different types.
        // The generic lambdas receive the settings as const.
        std::function<bool(const PlayerSettings&)> holds;
        // May be just a part of the message. The longer texts also pin down the full key and the
        // value used in its place.
        const char* logged;
    } rows[] = {
        {"Settings.Audio", {{"musicVolume", 3}}, [](auto& s) { return s.audio.musicVolume == 1; },
         "Settings.Audio.musicVolume 3 is outside 0..1; using 1"},
        {"Settings.Audio", {{"effectsVolume", -0.5}}, [](auto& s) { return s.audio.effectsVolume == 0; },
         "effectsVolume -0.5 is outside 0..1; using 0"},
        {"Settings.Audio", {{"musicVolume", "loud"}}, [](auto& s) { return s.audio.musicVolume == 1; },
         "musicVolume is not a number"},
        {"Settings.Audio", 5, [](auto& s) { return s.audio.musicVolume == 1; }, "Settings.Audio is not an object"},
        {"Settings.Window", {{"width", 100}, {"height", 99999}},
         [](auto& s) { return s.window.width == 320 && s.window.height == 8192; }, "height 99999 is outside 320..8192"},
        {"Settings.Window", {{"fullscreen", "yes"}}, [](auto& s) { return !s.window.fullscreen; },
         "fullscreen is not true or false"},
        {"Settings.Effects", {{"reduceMotion", 1}}, [](auto& s) { return !s.effects.reduceMotion; },
         "reduceMotion is not true or false"},
        {"Settings.Assist", {{"gameSpeed", 30}}, [](auto& s) { return s.gameSpeed == 50; },
         "gameSpeed 30 is outside 50..100; using 50"},
        {"Settings.Assist", {{"gameSpeed", 75}}, [](auto& s) { return s.gameSpeed == 80; },
         "gameSpeed 75 is not one of the speeds; using 80"},
        {"Settings.Assist", {{"safeGround", "yes"}}, [](auto& s) { return !s.safeGround; },
         "safeGround is not true or false"},
        {"Settings.Controls", {{"jump", {{"keys", {"spacebar"}}}}}, DefaultBindings,
         "Settings.Controls.jump.keys names an unknown control \"spacebar\"; using the default bindings"},
        {"Settings.Controls", {{"fly", {{"keys", {"f"}}}}}, DefaultBindings, "names an unknown action \"fly\""},
        {"Settings.Controls", {{"jump", {{"keys", {"s"}}}}}, DefaultBindings, "cannot be used: s is bound twice"},
        {"Settings.Controls", {{"submit", {{"buttons", {"dpad/up"}}}}}, DefaultBindings, "dpad/up is bound twice"},
        {"Settings.Controls", {{"back", {{"keys", {"p"}}}}}, DefaultBindings, "Escape is not on pause"},
        {"Settings.Controls", {{"jump", {{"keys", {"escape"}}}}}, DefaultBindings, "escape cannot be bound to jump"},
        {"Settings.Controls", {{"slow", {{"buttons", {"leftTrigger"}}}}}, DefaultBindings,
         "leftTrigger cannot be bound to slow"},
        {"Settings.Controls", {{"jump", {{"keys", {"a", "b", "c"}}}}}, DefaultBindings,
         "jump.keys is not a list of at most two names"},
        {"Settings.Controls", {{"jump", {{"keys", {1}}}}}, DefaultBindings, "holds something that is not a name"},
        {"Settings.Controls", "wasd", DefaultBindings, "Settings.Controls is not an object"},
        {"Settings.Touch", {{"size", 200}}, [](auto& s) { return s.touch.size == 150; },
         "Settings.Touch.size 200 is outside 70..150; using 150"},
        {"Settings.Touch", {{"size", 10}}, [](auto& s) { return s.touch.size == 70; }, "size 10 is outside 70..150"},
        {"Settings.Touch", {{"size", 84}}, [](auto& s) { return s.touch.size == 80; },
         "Settings.Touch.size 84 is not a step of 10; using 80"},
        {"Settings.Touch", {{"jumpX", -40}, {"slowY", 1e9}},
         [](auto& s) { return s.touch.jump.offset.x == 0 && s.touch.slow.offset.y == 4096; },
         "slowY 1000000000 is outside 0..4096; using 4096"},
        {"Settings.Touch", {{"jumpX", -40}}, [](auto& s) { return s.touch.jump.offset.x == 0; },
         "jumpX -40 is outside 0..4096; using 0"},
        {"Settings.Touch", {{"jumpRight", "yes"}}, [](auto& s) { return s.touch.jump.right; },
         "Settings.Touch.jumpRight is not true or false"},
        {"Settings.Touch", {{"slowX", "left"}}, [](auto& s) { return s.touch == settings::TouchLayout{}; },
         "slowX is not a number"},
        {"Settings.Touch", {1, 2}, [](auto& s) { return s.touch == settings::TouchLayout{}; },
         "Settings.Touch is not an object"},
    };
    for (const auto& row : rows) {
        // Several rows share a key, so the stored JSON is what identifies a failing one.
        SCOPED_TRACE(row.stored.dump());
        engine::SaveStore store;
        // Stores this one key only. The other groups are missing and add no warnings of their own.
        store.Set(row.key, row.stored);
        // Must exist before the read below, whose warnings it collects.
        const engine::LogCapture log;
        EXPECT_TRUE(row.holds(PlayerSettings::Read(store)));
        // Looks for the text and does not count, because a row may hold two faults: a width of 100
        // and a height of 99999 are both out of range, and only the height's message is checked.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, row.logged));
    }
}

}  // namespace
