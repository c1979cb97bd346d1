#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundMixer.h"
#include "platform/scene/Component.h"

namespace engine {

// Plays clips from its scene object's place. Its own clip plays through Play (one at a time,
// pausable, seekable); one-shots play on voices of their own, so overlapping plays add up.
// Settings changed while sounding apply from the next frame.
class SoundSource : public Component {
public:
    ~SoundSource() override;

    void Play();
    // Plays `clip` once at volume × `volumeScale`, leaving the source's own clip alone.
    void PlayOnce(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // Stops the clip and every one-shot.
    void Stop();
    // Pause and resume keep the position, one-shots included.
    void Pause();
    void Resume();
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsPaused() const;
    // Seconds into the source's own clip.
    [[nodiscard]] float PlaybackTime() const;
    void SetPlaybackTime(float seconds);

    [[nodiscard]] const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // A new clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    [[nodiscard]] bool PlaysOnEnable() const { return playOnEnable_; }
    void SetPlaysOnEnable(bool play) { playOnEnable_ = play; }
    [[nodiscard]] float Volume() const { return volume_; }
    void SetVolume(float volume);
    [[nodiscard]] float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    [[nodiscard]] bool Loops() const { return loop_; }
    void SetLoop(bool loop);

    // 0: plain stereo, the same wherever it is; 1: placed and attenuated by distance.
    [[nodiscard]] float PositionalMix() const { return positionalMix_; }
    void SetPositionalMix(float blend);
    // Full volume within the minimum distance, fading linearly to silence at the maximum.
    [[nodiscard]] float MinDistance() const { return minDistance_; }
    [[nodiscard]] float MaxDistance() const { return maxDistance_; }
    void SetMinDistance(float distance);
    void SetMaxDistance(float distance);

    // The source's own low-pass: 1 open, towards 0 muffled.
    [[nodiscard]] float LowPass() const { return lowPass_; }
    void SetLowPass(float highFrequencyGain);
    // Flags to pass by the source's own low-pass, the listener's low-pass, and reverb zones.
    [[nodiscard]] bool IgnoresOwnFilter() const { return ignoreOwnFilter_; }
    [[nodiscard]] bool IgnoresListenerFilter() const { return ignoreListenerFilter_; }
    [[nodiscard]] bool IgnoresReverbZones() const { return ignoreReverbZones_; }
    void SetIgnoreOwnFilter(bool ignore) { ignoreOwnFilter_ = ignore; }
    void SetIgnoreListenerFilter(bool ignore) { ignoreListenerFilter_ = ignore; }
    void SetIgnoreReverbZones(bool ignore) { ignoreReverbZones_ = ignore; }

    // No group plays at the source's own volume.
    [[nodiscard]] const std::shared_ptr<MixGroup>& OutputGroup() const { return group_; }
    void SetOutputGroup(std::shared_ptr<MixGroup> group) { group_ = std::move(group); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<MixGroup> group_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playOnEnable_ = false;
    float positionalMix_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    float lowPass_ = 1;
    bool ignoreOwnFilter_ = false;
    bool ignoreListenerFilter_ = false;
    bool ignoreReverbZones_ = false;
};

}  // namespace engine
