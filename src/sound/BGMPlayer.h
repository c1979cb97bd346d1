#pragma once

#include "core/Singleton.h"
#include "platform/audio/SoundSource.h"
#include "platform/tween/Tween.h"

// The music player that lives for the whole run: the music source on its own object and an
// optional ambience source registered by the level.
class BGMPlayer : public Singleton<BGMPlayer> {
public:
    // Fades the music (and with withAmbience the ambience) from its present volume to `value`
    // over `fadeDuration` seconds of real time, linearly. Returns at once.
    void SetVolume(float value, float fadeDuration, bool withAmbience);

    [[nodiscard]] engine::SoundSource* AudioSource() const { return _audioSource.Get(); }
    [[nodiscard]] engine::SoundSource* Ambience() const { return _ambience.Get(); }
    void SetAmbience(engine::SoundSource* source) { _ambience = engine::Ref<engine::SoundSource>(source); }

protected:
    void OnCreate() override;

private:
    static engine::Tween Fade(engine::SoundSource& source, float value, float seconds, engine::Tween previous);

    engine::Ref<engine::SoundSource> _audioSource;
    engine::Ref<engine::SoundSource> _ambience;
    engine::Tween _musicFade;
    engine::Tween _ambienceFade;
};
