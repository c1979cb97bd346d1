#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "sound/VolumeFade.h"

// A sound that lasts while some state lasts: an optional intro, then a loop faded in, and on
// stop a fade-out and an optional outro. Timing and fades run in real time.
class LoopSFXPlayer : public engine::Component {
public:
    engine::Ref<engine::SoundSource> overrideAudioSource;
    engine::Ref<engine::SoundSource> audioSourceForLoop;  // without it the loop plays on the main source
    float volumeOverride = 1;
    std::shared_ptr<engine::AudioClip> intro;
    float fadeTiming = 0.66f;  // the share of the intro after which the loop starts
    std::shared_ptr<engine::AudioClip> loop;
    bool fadeIn = true;
    float fadeInDuration = 1;
    bool fadeOut = true;
    float fadeOutDuration = 1;
    std::shared_ptr<engine::AudioClip> outro;

    // Starts intro and loop, restarting when already playing.
    void Play();
    // Fades out when fadeOut is set and plays the outro when asked.
    void Stop(bool withOutro);
    void FadeVolume(float endValue, float duration);
    // Nothing without a separate loop source.
    void FadeLoopSourceVolume(float endValue, float duration);
    void StopAllSource();
    void PrintIsPlaying() const;

    [[nodiscard]] bool NowPlaying() const { return nowPlaying_; }
    [[nodiscard]] engine::SoundSource* AudioSource() const { return audioSource_.Get(); }

protected:
    void OnCreate() override;

private:
    engine::Routine PlayRoutine();
    engine::Routine StopRoutine();
    void StartLoop();

    engine::Ref<engine::SoundSource> audioSource_;
    bool nowPlaying_ = false;
    bool isAudioSourceForLoopNull_ = true;
    engine::RoutineHandle loopCor_;
    sound::VolumeFade fadeTween_;
    sound::VolumeFade loopSourceFadeTween_;
};
