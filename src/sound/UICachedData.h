#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

enum class UISoundType : std::int32_t {
    highlight = 0,
    click = 1,
    click1 = 2,
    click2 = 3,
    melodyUp = 4,
    fade_whoosh_delay = 5,
};

struct UISoundPair {
    UISoundType type = UISoundType::click;
    std::shared_ptr<engine::AudioClip> clip;
};

// The interface sounds, read on first use from the built-in resource "UI Cached Data":
// {"pairs": [{"type": 1, "clip": "click"}, ...]}, clips by name from the audio folder.
class UICachedData {
public:
    static constexpr const char* kResourceName = "UI Cached Data";

    std::vector<UISoundPair> pairs;

    // An empty table, after a logged error, when the resource is missing or malformed.
    static UICachedData& Instance();
    // The first pair of that type, once, on the game manager's static source; none plays
    // nothing.
    void Play(UISoundType type) const;
};
