#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/OpenAl.h"
#include "platform/audio/SampleStream.h"

namespace engine {

class AudioClip;
class SoundSource;
class ReverbZone;

namespace detail {

inline constexpr int kVoiceCount = 32;
inline constexpr int kStreamBuffers = 3;
inline constexpr int kStreamChunkFrames = 8192;

// One device source. The main playback of an audio source and each of its one-shots take one.
struct Voice {
    ALuint source = 0;
    ALuint directFilter = 0;
    ALuint sendFilter = 0;
    ALuint sendSlot = 0;  // the reverb zone's slot it sends to, 0 for none
    std::array<ALuint, kStreamBuffers> streamBuffers{};
    std::shared_ptr<const AudioClip> clip;  // kept alive while it sounds
    std::unique_ptr<SampleStream> stream;
    const SoundSource* owner = nullptr;  // null when free
    float silentSeconds = 0;  // the play position on the null mixer
    bool oneShot = false;
    bool looping = false;
    bool paused = false;
    bool streamEnded = false;
    float oneShotScale = 1;
    std::int64_t streamPlayedFrames = 0;  // stream frames before the first queued buffer
    std::uint64_t startSerial = 0;
};

struct AudioState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    AudioOutput output = AudioOutput::None;
    bool muted = false;
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> mix;  // scratch the loopback renders into, sized once
    std::size_t mixFrames = 0;
    double renderCarry = 0;  // fractions of a sample frame owed to the next render
    std::vector<Voice> voices;
    std::vector<float> streamChunk;
    std::uint64_t playSerial = 0;
    std::uint64_t underruns = 0;  // streams that ran dry before their refill
    std::vector<ReverbZone*> zones;  // enabled zones, oldest first
};

AudioState& Audio();
// Whether OpenAL holds a context: the null mixer has none.
[[nodiscard]] inline bool HasDevice() {
    const AudioOutput o = Audio().output;
    return o == AudioOutput::System || o == AudioOutput::Loopback;
}
[[nodiscard]] inline bool IsNullMixer() { return Audio().output == AudioOutput::Null; }

// Voices (Voices.cpp).
void CreateVoices();
void DestroyVoices();
// A free voice, else the oldest one-shot, else the oldest voice; null without a device.
Voice* AcquireVoice(const SoundSource& owner, bool oneShot);
Voice* FindMainVoice(const SoundSource& owner);
// Starts `clip` on the voice at the owner's settings; false (voice released) when it cannot play.
bool StartVoice(Voice& voice, std::shared_ptr<const AudioClip> clip, bool looping, float oneShotScale);
void ReleaseVoice(Voice& voice);
void ReleaseVoicesOf(const SoundSource& owner);
[[nodiscard]] bool IsVoicePlaying(const Voice& voice);
[[nodiscard]] float VoiceTime(const Voice& voice);
void SetVoiceTime(Voice& voice, float seconds);
// Per frame: retires finished voices, refills streams, follows owners' settings and places.
void UpdateVoices();
// Per frame on the null mixer: moves every playing voice on by the frame's real time.
void AdvanceSilentVoices(double seconds);
void ApplyOwnerSettings(Voice& voice);

// Reverb zones (ReverbZone.cpp).
void ForgetZoneDeviceObjects();

}  // namespace detail
}  // namespace engine
