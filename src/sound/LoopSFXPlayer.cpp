/*
 * Plays an optional intro and then a loop, run by a routine that checks once a frame whether the
 * player is still on. Play starts that routine, which hands over to StartLoop near the intro's end
 * and then idles until stopped. nowPlaying_ is the signal both routines share: the play routine
 * ends when it finds it false, and the fade-out routine gives up when it finds it true. The loop
 * uses its own source if one was given, otherwise the main one.
 */
#include "sound/LoopSFXPlayer.h"

#include "platform/core/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"
#include "sound/MixerRouting.h"

void LoopSFXPlayer::OnCreate() {
    // Decided once, here: a loop source assigned after creation is not used, and the loop stays on
    // the main source.
    isAudioSourceForLoopNull_ = !audioSourceForLoop.Get();
    engine::SoundSource* source = overrideAudioSource.Get();
    // The override wins; the object's own source is only the fallback, and with neither the intro
    // is silent.
    if (!source) source = Object().Find<engine::SoundSource>();
    audioSource_ = engine::Ref<engine::SoundSource>(source);
    if (source) sound::RouteToEffects(*source);
    if (auto* loopSource = audioSourceForLoop.Get()) sound::RouteToEffects(*loopSource);
}

void LoopSFXPlayer::Play() {
    if (!loopCor_.IsEmpty()) Stop(false);
    nowPlaying_ = true;
    // The earlier routine is left to end by itself once it sees the player stopped.
    loopCor_ = StartRoutine(PlayRoutine());
}

engine::Routine LoopSFXPlayer::PlayRoutine() {
    if (intro) {
        if (engine::SoundSource* source = audioSource_.Get()) {
            source->SetVolume(volumeOverride);
            source->SetLoop(false);
            source->PlayOnce(intro);
        }
        const float length = intro->LengthSeconds();
        float elapsed = 0;
        // An intro of no length goes straight to the loop.
        if (length > 0) {
            co_await engine::NextFrame{};
            for (;;) {
                if (!nowPlaying_) {
                    loopCor_ = {};
                    co_return;
                }
                // With fadeTiming 0.66 and a 3 second intro, the loop starts on the first check
                // after 1.98 seconds, overlapping the intro's tail if it has a source of its own.
                if (elapsed > fadeTiming * length) break;
                elapsed += engine::Time::RealFrameSeconds();
                // Caps the wait at the intro's length, so a fadeTiming of 1 or more still lets the
                // loop start.
                if (elapsed >= length) break;
                co_await engine::NextFrame{};
            }
        }
    }
    StartLoop();
    // The routine stays alive for as long as the loop plays, which keeps loopCor_ filled; Play
    // reads that as a sound to stop first.
    for (;;) {
        if (!nowPlaying_) {
            loopCor_ = {};
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void LoopSFXPlayer::StartLoop() {
    engine::SoundSource* source = isAudioSourceForLoopNull_ ? audioSource_.Get() : audioSourceForLoop.Get();
    if (!source) return;
    source->SetLoop(true);
    source->SetClip(loop);
    if (fadeIn) {
        // Silent before Play is called, so the loop isn't heard at its earlier volume before the
        // fade begins.
        source->SetVolume(0);
        if (isAudioSourceForLoopNull_) {
            FadeVolume(volumeOverride, fadeInDuration);
        } else {
            FadeLoopSourceVolume(volumeOverride, fadeInDuration);
        }
    } else {
        source->SetVolume(volumeOverride);
    }
    source->Play();
}

void LoopSFXPlayer::Stop(bool withOutro) {
    nowPlaying_ = false;
    if (fadeOut) {
        if (!isAudioSourceForLoopNull_) FadeLoopSourceVolume(0, fadeOutDuration);
        FadeVolume(0, fadeOutDuration);
        StartRoutine(StopRoutine());
    }
    if (withOutro) {
        // Only the main source is cut for the outro; a separate loop source is left to its fade.
        if (engine::SoundSource* source = audioSource_.Get()) {
            source->Stop();
            if (outro) source->PlayOnce(outro);
        }
    }
}

engine::Routine LoopSFXPlayer::StopRoutine() {
    float elapsed = 0;
    // A duration of 0 skips the wait and stops the sources straight away.
    while (elapsed < fadeOutDuration) {
        co_await engine::NextFrame{};
        // Play was called during the fade-out, so stopping the sources now would cut off the new
        // sound.
        if (nowPlaying_) co_return;
        elapsed += engine::Time::RealFrameSeconds();
    }
    StopAllSource();
}

void LoopSFXPlayer::FadeVolume(float endValue, float duration) {
    engine::SoundSource* source = audioSource_.Get();
    if (!source) return;
    if (fadeTween_.Exists()) fadeTween_.Rewind();
    fadeTween_.Run(*source, endValue, duration);
}

void LoopSFXPlayer::FadeLoopSourceVolume(float endValue, float duration) {
    // A null here means the loop shares the main source, whose volume FadeVolume handles.
    engine::SoundSource* source = isAudioSourceForLoopNull_ ? nullptr : audioSourceForLoop.Get();
    if (!source) return;
    if (loopSourceFadeTween_.Exists() && fadeTween_.Exists()) fadeTween_.Rewind();
    loopSourceFadeTween_.Run(*source, endValue, duration);
}

void LoopSFXPlayer::StopAllSource() {
    if (engine::SoundSource* source = audioSource_.Get()) source->Stop();
    if (engine::SoundSource* loopSource = isAudioSourceForLoopNull_ ? nullptr : audioSourceForLoop.Get()) loopSource->Stop();
}

void LoopSFXPlayer::PrintIsPlaying() const {
    const auto said = [](const engine::SoundSource* s) { return s && s->IsPlaying() ? "True" : "False"; };
    engine::Log::Info(std::string("as : ") + said(audioSource_.Get()));
    if (!isAudioSourceForLoopNull_) engine::Log::Info(std::string("loop : ") + said(audioSourceForLoop.Get()));
}
