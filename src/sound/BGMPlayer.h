#pragma once

#include <memory>

#include "core/Singleton.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Event.h"
#include "platform/tween/Tween.h"

// The music player that lives for the whole run: the music source on its own object and an
// optional ambience source registered by the level.
class BGMPlayer : public Singleton<BGMPlayer> {
public:
    // Fades the music (and with withAmbience the ambience) from its present volume to `value`
    // over `fadeDuration` seconds of real time, linearly. Returns at once.
    void SetVolume(float value, float fadeDuration, bool withAmbience);
    // Changes the music to `clip`: what plays fades out with the ambience, then `clip` starts
    // from its beginning and fades in with it. With nothing playing it starts at once.
    void SetMusic(std::shared_ptr<engine::AudioClip> clip, float fadeDuration);
    // The music stops at once.
    void Stop();
    // The registered ambience stops at once; nothing when there is none.
    void StopAmbience();
    // One-shot callbacks run right after the next music clip has started.
    static engine::Event<>& T_OnBGMPlayed();

    [[nodiscard]] engine::SoundSource* AudioSource() const { return _audioSource.Get(); }
    [[nodiscard]] engine::SoundSource* Ambience() const { return _ambience.Get(); }
    void SetAmbience(engine::SoundSource* source) { _ambience = engine::Ref<engine::SoundSource>(source); }

protected:
    void OnCreate() override;

private:
    void InternalProcess(std::shared_ptr<engine::AudioClip> clip, float fadeDuration);
    static engine::Tween Fade(engine::SoundSource& source, float value, float seconds, engine::Tween previous);

    engine::Ref<engine::SoundSource> _audioSource;
    engine::Ref<engine::SoundSource> _ambience;
    engine::Tween _musicFade;
    engine::Tween _ambienceFade;
};
