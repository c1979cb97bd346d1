#include "sound/BGMPlayer.h"

#include <algorithm>

#include "platform/tween/Tweens.h"

void BGMPlayer::OnCreate() {
    Singleton::OnCreate();
    engine::SoundSource* source = Object().Find<engine::SoundSource>();
    if (!source) source = &Object().Attach<engine::SoundSource>();
    source->SetLoop(true);
    _audioSource = engine::Ref<engine::SoundSource>(source);
}

void BGMPlayer::SetVolume(float value, float fadeDuration, bool withAmbience) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (engine::SoundSource* music = _audioSource.Get()) _musicFade = Fade(*music, value, fadeDuration, _musicFade);
    if (!withAmbience) return;
    if (engine::SoundSource* ambience = _ambience.Get()) {
        _ambienceFade = Fade(*ambience, value, fadeDuration, _ambienceFade);
    }
}

engine::Tween BGMPlayer::Fade(engine::SoundSource& source, float value, float seconds, engine::Tween previous) {
    previous.Discard();  // a newer fade takes over from wherever the older one got to
    engine::Ref<engine::SoundSource> target(source);
    return engine::Tweens::Volume([target](float v) { if (auto* s = target.Get()) s->SetVolume(v); },
                                  source.Volume(), value, std::max(seconds, 0.0f))
        .WithEase(engine::Ease::Linear)
        .UsingClock(engine::TweenClock::RealFrame)
        .TieTo(target);
}
