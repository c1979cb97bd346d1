#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

// Plays one-shot sounds from bundles of clips chosen by key (surface tags for footsteps), on
// the sound source of its object. Each play of a bundle takes its next clip in turn.
class SFXPlayer : public engine::Component {
public:
    // A null clip (one that failed to load) is left out.
    void AddToBundle(std::string key, std::shared_ptr<engine::AudioClip> clip);
    // A key without a bundle plays nothing.
    void PlayByKey(std::string_view key);
    // The bundle at that place in the order they were added; out of range plays nothing.
    void PlayByIndex(int index);

    // The key of the last bundle played, for effects that follow the sound.
    [[nodiscard]] const std::string& LastPlayedKey() const { return lastPlayed_; }
    [[nodiscard]] int PlayCount() const { return plays_; }

private:
    struct Bundle;
    void Play(Bundle& bundle);

    struct Bundle {
        std::string key;
        std::vector<std::shared_ptr<engine::AudioClip>> clips;
        std::size_t next = 0;
    };
    std::vector<Bundle> bundles_;
    std::string lastPlayed_;
    int plays_ = 0;
};
