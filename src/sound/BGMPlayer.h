#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "sound/VolumeFade.h"

// The music player that lives for the whole run: the music source on its own object and the
// ambience source most recently registered by a music changer. Its fades run in real time, so
// they go on while the game is paused and at full speed in slow motion.
class BGMPlayer : public Singleton<BGMPlayer> {
public:
    // Run once, right after the next clip has started, then forgotten.
    static std::vector<std::function<void()>> T_OnBGMPlayed;

    bool startFromZero = true;  // fade in from silence over 5 s when created

    // The old music and the ambience fade out over `fadeDuration`, then `clip` starts from its
    // beginning and fades in; at once when nothing plays. Starts asked for during the fade-out
    // each run at their own time, and the last decides the clip.
    void SetMusic(std::shared_ptr<engine::AudioClip> clip, float fadeDuration);
    // From the present volume to `value` over `fadeDuration` seconds of real time, linearly;
    // with `withAmbience` the ambience too. Returns at once.
    void SetVolume(float value, float fadeDuration, bool withAmbience);
    void Stop();
    // Pausing keeps the position, of the ambience too.
    void SetPause(bool value);
    void StopAmbience();
    // The start of a change: silence, the new clip from its start, the fade-in, the callbacks.
    void InternalProcess(std::shared_ptr<engine::AudioClip> clip, float fadeDuration);

    [[nodiscard]] engine::SoundSource* AudioSource() const { return _audioSource.Get(); }
    // May have gone with its scene: every use checks.
    [[nodiscard]] engine::SoundSource* Ambience() const { return _ambience.Get(); }
    void SetAmbience(engine::SoundSource* source) {
        _ambience = source ? engine::Ref<engine::SoundSource>(*source) : engine::Ref<engine::SoundSource>();
    }

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::SoundSource> _audioSource;
    engine::Ref<engine::SoundSource> _ambience;
    sound::VolumeFade _bgmTween{engine::Ease::Linear};
    sound::VolumeFade _ambienceTween{engine::Ease::Linear};
};
