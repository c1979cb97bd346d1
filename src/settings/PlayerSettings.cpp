/*
 * Loads the player's settings from the save store, repairs bad values, writes them back and puts
 * them in force. Read starts from a default PlayerSettings and lets a Reader for each stored
 * object overwrite the fields that are present and well formed; Write stores under the same keys,
 * so the two must change together. Restore runs Read on the main store and then Apply, which hands
 * the values to the mixer, renderer, game manager and bindings. The timer and ghost flags in force
 * are shared state, reached through InForce.
 */
#include "settings/PlayerSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "platform/audio/AudioPreferences.h"
#include "platform/audio/SoundMixer.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/save/SaveStore.h"
#include "settings/StoredBindings.h"

namespace settings {
namespace {

// std::to_string writes six decimals: 0.5 comes as 0.500000 and is cut to 0.5, while 100 loses its
// decimals and then the point. That point stops the erase from eating the zeros of a whole number.
std::string Trimmed(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Reads one field of a stored object, never trusting it.
class Reader {
public:
    // A null value_ makes Find return nothing for every field, so a missing or malformed object
    // leaves the caller's defaults alone; only the malformed one is logged. key_ keeps the
    // pointer, not the text, so the key must outlive the reader.
    Reader(const engine::SaveStore& store, const char* key) : key_(key) {
        if (auto stored = store.Get(key)) value_ = std::move(*stored);
        if (!value_.is_null() && !value_.is_object()) {
            engine::Log::Warning(std::string("Settings: stored ") + key_ + " is not an object; using the defaults");
            value_ = nullptr;
        }
    }

    // out holds the default on entry and is left alone when the field is missing or not a number.
    template <typename T>
    void Number(const char* field, T& out, double low, double high) {
        const auto* found = Find(field);
        if (!found) return;
        if (!found->is_number()) return Malformed(field, "a number");
        const double read = found->get<double>();
        // std::clamp cannot bring a NaN into range, so a non-finite number falls back to the value
        // already in out. A musicVolume of 1.5 in 0..1 becomes 1 and is logged.
        const double kept = std::isfinite(read) ? std::clamp(read, low, high) : double(out);
        if (kept != read) {
            engine::Log::Warning(std::string("Settings: stored ") + key_ + "." + field + " " + Trimmed(read) +
                                 " is outside " + Trimmed(low) + ".." + Trimmed(high) + "; using " + Trimmed(kept));
        }
        // The clamp has to come before the cast, since converting a double too large for an
        // integer is undefined. The cast drops a fraction without a warning: a gameSpeed of 85.7
        // becomes 85, which Read then snaps to 90.
        out = static_cast<T>(kept);
    }

    void Flag(const char* field, bool& out) {
        const auto* found = Find(field);
        if (!found) return;
        if (!found->is_boolean()) return Malformed(field, "true or false");
        out = found->get<bool>();
    }

private:
    const nlohmann::ordered_json* Find(const char* field) const {
        if (!value_.is_object()) return nullptr;
        const auto it = value_.find(field);
        return it == value_.end() ? nullptr : &*it;
    }
    void Malformed(const char* field, const char* wanted) const {
        engine::Log::Warning(std::string("Settings: stored ") + key_ + "." + field + " is not " + wanted +
                             "; keeping the default");
    }

    const char* key_;
    nlohmann::ordered_json value_;
};

// The prefix plus a suffix makes the stored name, as in jumpRight or slowX; TouchJson spells out
// the same names.
void ReadPlace(Reader& reader, const std::string& name, TouchPlace& place) {
    reader.Flag((name + "Right").c_str(), place.right);
    reader.Flag((name + "Top").c_str(), place.top);
    reader.Number((name + "X").c_str(), place.offset.x, 0, TouchLayout::kMaxOffset);
    reader.Number((name + "Y").c_str(), place.offset.y, 0, TouchLayout::kMaxOffset);
}

void ReadTouch(const engine::SaveStore& store, TouchLayout& touch) {
    Reader reader(store, TouchLayout::kStoreKey);
    reader.Number("size", touch.size, TouchLayout::kMinSize, TouchLayout::kMaxSize);
    ReadPlace(reader, "jump", touch.jump);
    ReadPlace(reader, "slow", touch.slow);
    const int step = TouchLayout::kSizeStep;
    // Integer division rounds to the nearest step, halves up: were the step 10, 94 would give 99 /
    // 10 * 10 = 90 and 95 would give 100.
    if (const int snapped = (touch.size + step / 2) / step * step; snapped != touch.size) {
        engine::Log::Warning("Settings: stored " + std::string(TouchLayout::kStoreKey) + ".size " +
                             std::to_string(touch.size) + " is not a step of " + std::to_string(step) + "; using " +
                             std::to_string(snapped));
        touch.size = snapped;
    }
}

nlohmann::ordered_json TouchJson(const TouchLayout& touch) {
    return {{"size", touch.size},
            {"jumpRight", touch.jump.right}, {"jumpTop", touch.jump.top},
            {"jumpX", touch.jump.offset.x}, {"jumpY", touch.jump.offset.y},
            {"slowRight", touch.slow.right}, {"slowTop", touch.slow.top},
            {"slowX", touch.slow.offset.x}, {"slowY", touch.slow.offset.y}};
}

}  // namespace

// kGameSpeeds runs downward, so the reverse walk starts at the slowest speed and the first one not
// below percent is the nearest: 73 gives 80, 30 gives 50. Above 100 nothing matches and the front,
// 100, is returned.
int PlayerSettings::SnapGameSpeed(int percent) {
    for (auto it = kGameSpeeds.rbegin(); it != kGameSpeeds.rend(); ++it) {
        if (*it >= percent) return *it;
    }
    return kGameSpeeds.front();
}

PlayerSettings PlayerSettings::Read(const engine::SaveStore& store) {
    PlayerSettings s;
    Reader audio(store, engine::AudioPreferences::kStoreKey);
    audio.Number("musicVolume", s.audio.musicVolume, 0, 1);
    audio.Number("effectsVolume", s.audio.effectsVolume, 0, 1);
    Reader effects(store, engine::EffectSettings::kStoreKey);
    effects.Flag("reduceFlashing", s.effects.reduceFlashing);
    effects.Flag("reduceMotion", s.effects.reduceMotion);
    Reader window(store, engine::kWindowSettingsKey);
    window.Number("width", s.window.width, engine::WindowSettings::kMinSide, kMaxSide);
    window.Number("height", s.window.height, engine::WindowSettings::kMinSide, kMaxSide);
    window.Flag("fullscreen", s.window.fullscreen);
    Reader display(store, kDisplayKey);
    display.Flag("showFrameTime", s.showFrameTime);
    display.Flag("showTimer", s.showTimer);
    display.Flag("ghost", s.ghost);
    Reader assist(store, kAssistKey);
    // The array is in falling order, so its back is the lower bound.
    assist.Number("gameSpeed", s.gameSpeed, kGameSpeeds.back(), kGameSpeeds.front());
    assist.Flag("extraAirJump", s.extraAirJump);
    assist.Flag("safeGround", s.safeGround);
    s.controls = StoredBindings::Read(store);
    ReadTouch(store, s.touch);
    if (const int snapped = SnapGameSpeed(s.gameSpeed); snapped != s.gameSpeed) {
        engine::Log::Warning("Settings: stored " + std::string(kAssistKey) + ".gameSpeed " + std::to_string(s.gameSpeed) +
                             " is not one of the speeds; using " + std::to_string(snapped));
        s.gameSpeed = snapped;
    }
    return s;
}

void PlayerSettings::Write(engine::SaveStore& store) const {
    store.SetAll({
        {engine::AudioPreferences::kStoreKey, nlohmann::ordered_json(audio.ToJson())},
        {engine::EffectSettings::kStoreKey, nlohmann::ordered_json(effects.ToJson())},
        {engine::kWindowSettingsKey, nlohmann::ordered_json(window.ToJson())},
        {kDisplayKey,
         nlohmann::ordered_json{{"showFrameTime", showFrameTime}, {"showTimer", showTimer}, {"ghost", ghost}}},
        {kAssistKey, nlohmann::ordered_json{{"gameSpeed", gameSpeed}, {"extraAirJump", extraAirJump},
                                            {"safeGround", safeGround}}},
        {StoredBindings::kKey, StoredBindings::ToJson(controls)},
        {TouchLayout::kStoreKey, TouchJson(touch)},
    });
}

PlayerSettings PlayerSettings::Restore() {
    PlayerSettings s = Read(engine::SaveStore::Main());
    s.Apply();
    engine::Log::Info("Settings: music " + std::to_string(std::lround(s.audio.musicVolume * 100)) + " %, effects " +
                      std::to_string(std::lround(s.audio.effectsVolume * 100)) + " %, game speed " +
                      std::to_string(s.gameSpeed) + " %");
    return s;
}

// The window's size and fullscreen flag are not among the values put in force here.
void PlayerSettings::Apply() const {
    if (auto mixer = engine::SoundMixer::Current()) audio.ApplyTo(*mixer);
    // Change also stores them: only worth it when they differ.
    if (!(engine::EffectSettings::Current() == effects)) engine::EffectSettings::Change(effects);
    GameManager::SetGameSpeed(static_cast<float>(gameSpeed) / 100.0f);
    GameManager::SetExtraAirJump(extraAirJump);
    GameManager::SetSafeGround(safeGround);
    engine::Renderer::SetStatsOverlay(showFrameTime);
    ShowTimer(showTimer);
    ShowGhost(ghost);
    engine::ActionBindings::Change(controls);
    TouchLayout::Change(touch);
}

namespace {

struct Aids {
    bool timer = false;
    bool ghost = true;
};

// A function-local static is built on first use, so the aids exist whichever static initialisers
// run first.
Aids& InForce() {
    static Aids aids;
    return aids;
}

// The constant exists for its initialiser, which registers the reset at start-up; running that
// reset brings back timer off and ghost on.
const bool kAidsReset = engine::ResetRegistry::Register("PlayerSettings.Aids", [] { InForce() = {}; });

}  // namespace

bool PlayerSettings::TimerShown() { return InForce().timer; }
void PlayerSettings::ShowTimer(bool shown) { InForce().timer = shown; }
bool PlayerSettings::GhostShown() { return InForce().ghost; }
void PlayerSettings::ShowGhost(bool shown) { InForce().ghost = shown; }

}  // namespace settings
