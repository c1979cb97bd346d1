#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

// A looping sound on the sound source of its object, with an optional outro played once when
// stopped with it.
class LoopSFXPlayer : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> loop;
    std::shared_ptr<engine::AudioClip> outro;
    float volumeOverride = 1;
    float fadeOutDuration = 1;

    void Play();
    void Stop(bool withOutro);
    [[nodiscard]] bool NowPlaying() const { return nowPlaying_; }

private:
    bool nowPlaying_ = false;
};
