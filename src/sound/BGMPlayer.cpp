/*
 * Keeps one looping music source and swaps its clip by way of volume fades, which an optional
 * ambience source follows. SetMusic either swaps at once or fades out, waits and then swaps; both
 * ways end in InternalProcess, which starts the clip from silence and fades it in. Each source has
 * its own stored tween, so a new fade can end the one before it.
 */
#include "sound/BGMPlayer.h"

#include <algorithm>

#include "core/UUtil.h"
#include "platform/core/ResetRegistry.h"
#include "platform/tween/Tweens.h"

engine::Event<>& BGMPlayer::T_OnBGMPlayed() {
    static engine::Event<> played;
    [[maybe_unused]] static const bool kReset =
        engine::ResetRegistry::Register("BGMPlayer::T_OnBGMPlayed", [] { played.Clear(); });
    return played;
}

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

void BGMPlayer::SetMusic(std::shared_ptr<engine::AudioClip> clip, float fadeDuration) {
    engine::SoundSource* music = _audioSource.Get();
    // Silence needs no fade-out, so the wait is skipped and only the fade-in takes time.
    if (!music || !music->IsPlaying()) {
        InternalProcess(std::move(clip), fadeDuration);
        return;
    }
    // The duration is spent twice: with 2 seconds the old clip fades out for 2, then the new one
    // fades in for 2.
    SetVolume(0, fadeDuration, true);
    UUtil::WaitTime(
        fadeDuration,
        [self = engine::Ref<BGMPlayer>(this), clip = std::move(clip), fadeDuration] {
            // The player may be gone when the wait ends; the reference then tests false and
            // nothing is started.
            if (self) self->InternalProcess(clip, fadeDuration);
        },
        true);
}

void BGMPlayer::InternalProcess(std::shared_ptr<engine::AudioClip> clip, float fadeDuration) {
    if (engine::SoundSource* music = _audioSource.Get()) {
        // Ends the fade-out before the volume is set, so it can't write to the source again under
        // the new clip.
        _musicFade.Discard();
        music->SetVolume(0);
        music->Stop();
        music->SetClip(std::move(clip));
        music->Play();
    }
    // The ambience was faded out but not stopped, so it only needs its volume back.
    SetVolume(1, fadeDuration, true);
    T_OnBGMPlayed().RaiseOnce();
}

void BGMPlayer::Stop() {
    if (engine::SoundSource* music = _audioSource.Get()) music->Stop();
}

void BGMPlayer::StopAmbience() {
    if (engine::SoundSource* ambience = _ambience.Get()) ambience->Stop();
}

engine::Tween BGMPlayer::Fade(engine::SoundSource& source, float value, float seconds, engine::Tween previous) {
    previous.Discard();  // a newer fade takes over from wherever the older one got to
    engine::Ref<engine::SoundSource> target(source);
    // The setter looks the source up at each step, so a source destroyed during the fade is passed
    // over.
    return engine::Tweens::Volume([target](float v) { if (auto* s = target.Get()) s->SetVolume(v); },
                                  source.Volume(), value, std::max(seconds, 0.0f))
        .WithEase(engine::Ease::Linear)
        .UsingClock(engine::TweenClock::RealFrame)
        .TieTo(target);
}
