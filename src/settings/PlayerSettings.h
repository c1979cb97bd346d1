#pragma once

#include <array>

#include "platform/audio/AudioSettings.h"
#include "platform/input/ActionBindings.h"
#include "platform/render/EffectSettings.h"
#include "platform/render/WindowSettings.h"
#include "settings/TouchLayout.h"

namespace engine {
class SaveStore;
}

namespace settings {

// Everything the settings screen changes, read from and written to the save store under the
// keys the engine already reads at boot, plus the assists of our own.
struct PlayerSettings {
    static constexpr const char* kAssistKey = "Settings.Assist";
    static constexpr const char* kDisplayKey = "Settings.Display";
    static constexpr int kMaxSide = 8192;
    static constexpr std::array<int, 6> kGameSpeeds{100, 90, 80, 70, 60, 50};

    engine::AudioSettings audio;
    engine::EffectSettings effects;
    engine::WindowSettings window;
    int gameSpeed = 100;  // percent of the frame clock's game time, one of kGameSpeeds
    bool showFrameTime = false;
    bool extraAirJump = false;  // one more jump in the air  // the frame time, physics steps and draw calls in a corner (F3)
    bool showTimer = false;     // the level time in a corner
    bool ghost = true;          // the ghost of the best run follows her
    bool safeGround = false;  // a death zone sets her back on ground she stood on
    engine::ActionBindings controls = engine::ActionBindings::Defaults();
    TouchLayout touch;  // the on-screen buttons' size and places

    // The stored values; a missing key or field keeps its default, a value of the wrong kind
    // keeps it too and one outside its range is clamped, both logged as warnings.
    static PlayerSettings Read(const engine::SaveStore& store);
    // Writes every key.
    void Write(engine::SaveStore& store) const;

    // The stored settings of the main store, put in force (volumes, effects, game speed).
    static PlayerSettings Restore();
    // Puts the volumes, effects, game speed, frame-time display, bindings and touch layout in force without
    // storing them.
    void Apply() const;

    // The timer and the ghost as the game shows them now: Apply and the settings screen set them.
    [[nodiscard]] static bool TimerShown();
    static void ShowTimer(bool shown);
    [[nodiscard]] static bool GhostShown();
    static void ShowGhost(bool shown);

    [[nodiscard]] bool AnyAssist() const { return gameSpeed != 100 || extraAirJump || safeGround; }
    // The nearest of kGameSpeeds at or above `percent`, within 50..100.
    [[nodiscard]] static int SnapGameSpeed(int percent);
    bool operator==(const PlayerSettings& other) const {
        return audio.musicVolume == other.audio.musicVolume && audio.effectsVolume == other.audio.effectsVolume &&
               effects == other.effects && window == other.window && gameSpeed == other.gameSpeed &&
               showFrameTime == other.showFrameTime && extraAirJump == other.extraAirJump &&
               showTimer == other.showTimer && ghost == other.ghost && safeGround == other.safeGround &&
               controls == other.controls && touch == other.touch;
    }
};

}  // namespace settings
