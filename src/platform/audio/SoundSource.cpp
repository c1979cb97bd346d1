/*
 * Turns calls on a sound source into work on the shared voice pool. A voice belongs to a source
 * through its owner pointer: the source's own clip uses one main voice, and each PlayOnce takes
 * another. The source keeps no voice pointer but searches the pool each time, since a voice can be
 * released at its end or taken by another sound. The volume, pitch, distance and filter setters
 * only store values, which the voice code reads when it updates a voice.
 */
#include "platform/audio/SoundSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRuntime.h"
#include "platform/audio/SoundLog.h"
#include "platform/scene/SceneObject.h"

namespace engine {

using detail::FindMainVoice;
using detail::Voice;

// Voices point back to their owner, so none may outlive it.
SoundSource::~SoundSource() { detail::ReleaseVoicesOf(*this); }

void SoundSource::Play() {
    if (!clip_ || !IsRunning()) return;
    Voice* voice = FindMainVoice(*this);
    // Reusing the main voice makes a second Play restart the clip instead of overlapping it.
    if (!voice) voice = detail::AcquireVoice(*this, false);
    if (voice && detail::StartVoice(*voice, clip_, loop_, 1)) SoundLog::Record(clip_->Name(), Object().Name());
}

void SoundSource::PlayOnce(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !IsRunning()) return;
    Voice* voice = detail::AcquireVoice(*this, true);
    if (voice && detail::StartVoice(*voice, clip, false, volumeScale)) SoundLog::Record(clip->Name(), Object().Name());
}

void SoundSource::Stop() { detail::ReleaseVoicesOf(*this); }

void SoundSource::Pause() {
    for (Voice& v : detail::Audio().voices) {
        if (v.owner != this || v.paused) continue;
        if (detail::HasDevice()) alSourcePause(v.source);
        // Set without a device too: the silent clock skips paused voices.
        v.paused = true;
    }
}

void SoundSource::Resume() {
    for (Voice& v : detail::Audio().voices) {
        if (v.owner != this || !v.paused) continue;
        if (detail::HasDevice()) alSourcePlay(v.source);
        v.paused = false;
    }
}

bool SoundSource::IsPlaying() const {
    const Voice* voice = FindMainVoice(*this);
    return voice && !voice->paused && detail::IsVoicePlaying(*voice);
}

bool SoundSource::IsPaused() const {
    const Voice* voice = FindMainVoice(*this);
    return voice && voice->paused;
}

float SoundSource::PlaybackTime() const {
    const Voice* voice = FindMainVoice(*this);
    return voice ? detail::VoiceTime(*voice) : 0.0f;
}

void SoundSource::SetPlaybackTime(float seconds) {
    if (Voice* voice = FindMainVoice(*this)) detail::SetVoiceTime(*voice, seconds);
}

void SoundSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // Only the main voice is released; one-shots play on.
    if (Voice* voice = FindMainVoice(*this)) detail::ReleaseVoice(*voice);
    clip_ = std::move(clip);
}

void SoundSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }
// OpenAL takes only pitches above zero, hence the lower bound.
void SoundSource::SetPitch(float pitch) { pitch_ = std::clamp(pitch, 0.01f, 8.0f); }

void SoundSource::SetLoop(bool loop) {
    loop_ = loop;
    if (Voice* voice = FindMainVoice(*this)) {
        voice->looping = loop;
        // A stream wraps in FillStreamBuffer by the looping flag; AL_LOOPING would repeat the
        // queued pieces instead.
        if (!voice->stream && detail::HasDevice()) alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void SoundSource::SetPositionalMix(float blend) { positionalMix_ = std::clamp(blend, 0.0f, 1.0f); }
void SoundSource::SetMinDistance(float distance) { minDistance_ = std::max(distance, 0.0f); }
void SoundSource::SetMaxDistance(float distance) { maxDistance_ = std::max(distance, 0.0f); }
void SoundSource::SetLowPass(float highFrequencyGain) { lowPass_ = std::clamp(highFrequencyGain, 0.0f, 1.0f); }

void SoundSource::OnEnable() {
    if (playOnEnable_) Play();
}

void SoundSource::OnDisable() { Stop(); }

}  // namespace engine
