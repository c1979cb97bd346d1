/*
 * Fades a source's volume with one tween that outlives its end, so the next fade on the same
 * source only retargets and replays it; a different source or a dead tween gets a new one.
 */
#include "sound/VolumeFade.h"

#include <algorithm>

#include "platform/tween/Tweens.h"

namespace sound {

VolumeFade::~VolumeFade() { tween_.Discard(); }

void VolumeFade::Run(engine::SoundSource& source, float to, float seconds) {
    // Read before the tween is touched, so a fade interrupted at 0.4 hands over at 0.4 without a
    // jump.
    const float from = source.Volume();
    seconds = std::max(seconds, 0.0f);
    if (tween_.IsAlive() && target_.Get() == &source) {
        tween_.Retarget(from, to, seconds);
        tween_.Replay();
    } else {
        tween_.Discard();
        target_ = engine::Ref<engine::SoundSource>(source);
        tween_ = engine::Tweens::Volume([target = target_](float v) { if (auto* s = target.Get()) s->SetVolume(v); },
                                        from, to, seconds)
                     .WithEase(ease_)
                     .UsingClock(engine::TweenClock::RealFrame)
                     .KeepWhenDone()
                     .TieTo(target_);
    }
    // Makes a fade without length take effect within this call.
    if (seconds <= 0) source.SetVolume(to);
}

void VolumeFade::Rewind() const { tween_.ReturnToStart(); }

}  // namespace sound
