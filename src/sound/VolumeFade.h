#pragma once

#include "platform/audio/SoundSource.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace sound {

// A fade of one source's volume that is made once and run again for every later fade, in real
// time, so fades go on through pauses and slow motion.
class VolumeFade {
public:
    explicit VolumeFade(engine::Ease ease = engine::Ease::Unset) : ease_(ease) {}
    VolumeFade(const VolumeFade&) = delete;
    VolumeFade& operator=(const VolumeFade&) = delete;
    ~VolumeFade();

    // From the source's present volume to `to` over `seconds`, taking over from any fade
    // under way; 0 seconds or less sets it at once.
    void Run(engine::SoundSource& source, float to, float seconds);
    // Back to the value the latest fade started from, and held there.
    void Rewind() const;
    [[nodiscard]] bool Exists() const { return tween_.IsAlive(); }
    [[nodiscard]] bool IsRunning() const { return tween_.IsRunning(); }

private:
    engine::Ease ease_;
    engine::Tween tween_;
    engine::Ref<engine::SoundSource> target_;
};

}  // namespace sound
