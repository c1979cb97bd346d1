/*
 * Follows volumes from JSON into the mix groups and through the group tree. Settings are applied
 * to a default mixer of Master, Music and Effects, where a group's effective volume is its own
 * times those of the groups above it.
 */
#include "platform/audio/AudioSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/audio/SoundMixer.h"

using engine::SoundMixer;
using engine::AudioSettings;
using nlohmann::json;

namespace {

TEST(AudioSettings, RoundTripThroughJsonAndSetTheMixGroups) {
    const AudioSettings saved{.musicVolume = 0.25f, .effectsVolume = 0.75f};
    // Going through dump and parse tests the written text and not just the JSON object in memory.
    const AudioSettings loaded = AudioSettings::FromJson(json::parse(saved.ToJson().dump()));
    EXPECT_FLOAT_EQ(loaded.musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(loaded.effectsVolume, 0.75f);

    auto mixer = SoundMixer::CreateDefault();
    loaded.ApplyTo(*mixer);
    EXPECT_FLOAT_EQ(mixer->Music()->EffectiveVolume(), 0.25f);
    EXPECT_FLOAT_EQ(mixer->Effects()->EffectiveVolume(), 0.75f);
    EXPECT_FLOAT_EQ(mixer->Master()->Volume(), 1.0f);
}

TEST(AudioSettings, MalformedValuesFallBackOrClamp) {
    // An empty pair of braces stands for the default settings. A wrong type falls back to them,
    // while a number out of range clamps: 3 becomes 1 and -1 becomes 0.
    const std::vector<std::pair<json, AudioSettings>> cases{
        {json(), {}},
        {json::array({1, 2}), {}},
        {json{{"musicVolume", "loud"}}, {}},
        {json{{"musicVolume", 3}, {"effectsVolume", -1}}, {.musicVolume = 1, .effectsVolume = 0}},
        {json{{"effectsVolume", 0.5}}, {.musicVolume = 1, .effectsVolume = 0.5f}},
    };
    for (const auto& [value, expected] : cases) {
        const AudioSettings s = AudioSettings::FromJson(value);
        EXPECT_FLOAT_EQ(s.musicVolume, expected.musicVolume) << value;
        EXPECT_FLOAT_EQ(s.effectsVolume, expected.effectsVolume) << value;
    }
}

TEST(SoundMixer, GroupsAreFoundByPath) {
    auto mixer = SoundMixer::CreateDefault();
    const auto matching = mixer->GroupsMatching("Master");
    ASSERT_EQ(matching.size(), 3u);
    EXPECT_EQ(matching.front(), mixer->Master());
    EXPECT_EQ(mixer->Find("Master/Music")->Name(), "Music");
    // Find wants the full path from Master; a bare group name gives null.
    EXPECT_EQ(mixer->Find("Music"), nullptr);
    auto voices = mixer->AddGroup("Voices", mixer->Effects());
    EXPECT_EQ(voices->Path(), "Master/Effects/Voices");
    mixer->Effects()->SetVolume(0.5f);
    mixer->Master()->SetVolume(0.5f);
    voices->SetVolume(2);  // clamped to 1
    // 1 * 0.5 * 0.5: its own clamped volume, then Effects, then Master.
    EXPECT_FLOAT_EQ(voices->EffectiveVolume(), 0.25f);
}

}  // namespace
