/*
 * Runs the fixed pool of voices that sounds play on, each pairing an OpenAL source with the sound
 * source that owns it; a null owner marks a free voice. AcquireVoice picks a voice, StartVoice
 * binds a clip or stream to it, and UpdateVoices then refills streams, releases finished voices
 * and applies the owner's settings. Under the null mixer AdvanceSilentVoices counts seconds
 * instead, and a clip's end is judged by its length. CreateVoices must come first, as an empty
 * pool gives no voice.
 */
#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundListener.h"
#include "platform/audio/AudioRuntime.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/ReverbZone.h"
#include "platform/scene/Transform.h"

namespace engine::detail {

namespace {

ALenum FloatFormat(int channels) { return channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32; }

void Unbind(Voice& v) {
    v.silentSeconds = 0;
    if (!HasDevice()) return;
    // OpenAL refuses to change the buffer of a playing or paused source, so it is stopped first.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);  // also empties a stream's queue
}

// Decodes the next piece of the stream into `buffer`; a looping stream wraps to its start.
bool FillStreamBuffer(Voice& v, ALuint buffer) {
    if (v.streamEnded) return false;
    SampleStream& stream = *v.stream;
    const int channels = stream.Channels();
    float* out = Audio().streamChunk.data();
    int filled = 0;
    bool justWrapped = false;  // nothing read right after a wrap: the stream is empty or broken
    // Each Read asks for what is still missing, so a loop point can fall inside a buffer: if the
    // stream ends 1000 frames into the piece, the rest comes from its start.
    while (filled < kStreamChunkFrames) {
        const int got = stream.Read(out + filled * channels, kStreamChunkFrames - filled);
        filled += got;
        if (got > 0) {
            justWrapped = false;
            continue;
        }
        if (!v.looping || justWrapped || !stream.Seek(0)) break;
        justWrapped = true;
    }
    if (filled == 0) {
        v.streamEnded = true;
        return false;
    }
    alBufferData(buffer, FloatFormat(channels), out, static_cast<ALsizei>(filled * channels * sizeof(float)),
                 stream.SampleRate());
    return true;
}

void QueueStream(Voice& v) {
    for (ALuint buffer : v.streamBuffers) {
        if (!FillStreamBuffer(v, buffer)) break;
        alSourceQueueBuffers(v.source, 1, &buffer);
    }
}

ALint SourceState(const Voice& v) {
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state;
}

ALint Queued(const Voice& v) {
    ALint queued = 0;
    alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
    return queued;
}

void RefillStream(Voice& v) {
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(v.source, 1, &buffer);
        ALint bytes = 0;
        alGetBufferi(buffer, AL_SIZE, &bytes);
        // Bytes over the frame size gives frames: a stereo float frame is 8 bytes, so 32768 bytes
        // are 4096 frames.
        v.streamPlayedFrames += bytes / static_cast<ALint>(v.stream->Channels() * sizeof(float));
        if (FillStreamBuffer(v, buffer)) alSourceQueueBuffers(v.source, 1, &buffer);
    }
    // A long stall can drain the queue before it is refilled: the stream picks up again.
    if (!v.paused && SourceState(v) == AL_STOPPED && Queued(v) > 0) {
        ++Audio().underruns;
        alSourcePlay(v.source);
    }
}

float DistanceFade(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) return 1;
    if (distance >= maxDistance) return 0;
    return 1 - (distance - minDistance) / (maxDistance - minDistance);
}

}  // namespace

void CreateVoices() {
    auto& a = Audio();
    // The pool is filled before the device check, as the null mixer needs voices too.
    a.voices.resize(kVoiceCount);
    if (!HasDevice()) return;
    a.streamChunk.assign(static_cast<std::size_t>(kStreamChunkFrames) * 2, 0.0f);
    for (Voice& v : a.voices) {
        alGenSources(1, &v.source);
        // Positions are given relative to the listener, since ApplyOwnerSettings does that
        // conversion itself.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alGenFilters(1, &v.directFilter);
        alFilteri(v.directFilter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        alGenFilters(1, &v.sendFilter);
        alFilteri(v.sendFilter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        alGenBuffers(kStreamBuffers, v.streamBuffers.data());
    }
}

void DestroyVoices() {
    auto& a = Audio();
    if (HasDevice()) {
        for (Voice& v : a.voices) {
            // Takes the buffers off the source, since OpenAL won't delete one still in use.
            Unbind(v);
            alDeleteSources(1, &v.source);
            alDeleteFilters(1, &v.directFilter);
            alDeleteFilters(1, &v.sendFilter);
            alDeleteBuffers(kStreamBuffers, v.streamBuffers.data());
        }
    }
    a.voices.clear();
}

Voice* AcquireVoice(const SoundSource& owner, bool oneShot) {
    auto& voices = Audio().voices;
    if (voices.empty()) return nullptr;
    Voice* chosen = nullptr;
    for (Voice& v : voices) {
        if (!v.owner) {
            chosen = &v;
            break;
        }
    }
    // All busy: the oldest one-shot gives way, or else the oldest sound of all.
    const auto older = [](const Voice& x, const Voice& y) {
        // With one-shots started at 7 and 9 and a main clip at 3, the one-shot from 7 goes.
        if (x.oneShot != y.oneShot) return x.oneShot;
        return x.startSerial < y.startSerial;
    };
    if (!chosen) {
        chosen = &*std::min_element(voices.begin(), voices.end(), older);
        ReleaseVoice(*chosen);
    }
    chosen->owner = &owner;
    chosen->oneShot = oneShot;
    return chosen;
}

Voice* FindMainVoice(const SoundSource& owner) {
    for (Voice& v : Audio().voices) {
        if (v.owner == &owner && !v.oneShot) return &v;
    }
    return nullptr;
}

bool StartVoice(Voice& v, std::shared_ptr<const AudioClip> clip, bool looping, float oneShotScale) {
    // The voice may still be sounding, as when Play restarts a clip, so the old binding goes
    // first.
    Unbind(v);
    v.stream.reset();
    v.clip = std::move(clip);
    v.looping = looping;
    v.paused = false;
    v.oneShotScale = oneShotScale;
    v.startSerial = ++Audio().playSerial;
    // The null mixer only keeps time, so it neither decodes nor uploads.
    if (IsNullMixer()) return true;
    if (v.clip->IsStreamed()) {
        v.stream = v.clip->OpenStream();
        if (!v.stream) {
            ReleaseVoice(v);
            return false;
        }
        v.streamPlayedFrames = 0;
        v.streamEnded = false;
        // Looping the source would repeat the queue and never mark its buffers as processed, so
        // RefillStream would get none back.
        alSourcei(v.source, AL_LOOPING, AL_FALSE);
        QueueStream(v);
    } else {
        const unsigned buffer = v.clip->DeviceBuffer();
        if (buffer == 0) {
            ReleaseVoice(v);
            return false;
        }
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(v.source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    }
    // Applied before playing, so the first samples already have the right gain and filters.
    ApplyOwnerSettings(v);
    alSourcePlay(v.source);
    return true;
}

void ReleaseVoice(Voice& v) {
    Unbind(v);
    // Drops the reverb send, which would otherwise keep the zone's slot busy.
    if (HasDevice()) alSource3i(v.source, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    v.sendSlot = 0;
    v.clip.reset();
    v.stream.reset();
    v.owner = nullptr;
    v.paused = false;
}

void ReleaseVoicesOf(const SoundSource& owner) {
    for (Voice& v : Audio().voices) {
        if (v.owner == &owner) ReleaseVoice(v);
    }
}

bool IsVoicePlaying(const Voice& v) {
    // A silent voice is released at the frame after its end, as a device voice is.
    if (IsNullMixer()) return v.looping || v.silentSeconds < v.clip->LengthSeconds();
    const ALint state = SourceState(v);
    // A paused voice counts as playing here, and so does a stream with more to decode, even if its
    // queue has run dry.
    return state == AL_PLAYING || state == AL_PAUSED || (v.stream && !v.streamEnded);
}

float VoiceTime(const Voice& v) {
    if (IsNullMixer()) return std::min(v.silentSeconds, v.clip->LengthSeconds());
    ALint offset = 0;
    alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
    const float rate = static_cast<float>(v.clip->SampleRate());
    if (!v.stream) return static_cast<float>(offset) / rate;
    // The offset counts from the first buffer still queued, so the frames already unqueued are
    // added. A looping stream runs past its length: 98304 + 5000 in a stream of 100000 frames
    // gives 3304. The minimum of 1 avoids a modulo by zero.
    const std::int64_t frames = std::max<std::int64_t>(v.stream->FrameCount(), 1);
    return static_cast<float>((v.streamPlayedFrames + offset) % frames) / rate;
}

void SetVoiceTime(Voice& v, float seconds) {
    // Held within the clip: at 48000 Hz, 2.5 seconds is frame 120000, and a time past the end
    // lands on the last frame.
    const auto frame = std::clamp<std::int64_t>(static_cast<std::int64_t>(seconds * static_cast<float>(v.clip->SampleRate())),
                                                0, std::max<std::int64_t>(v.clip->FrameCount() - 1, 0));
    if (IsNullMixer()) {
        v.silentSeconds = static_cast<float>(frame) / static_cast<float>(v.clip->SampleRate());
        return;
    }
    if (!v.stream) {
        alSourcei(v.source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
        return;
    }
    Unbind(v);
    v.stream->Seek(frame);
    v.streamPlayedFrames = frame;
    v.streamEnded = false;
    QueueStream(v);
    alSourcePlay(v.source);
    // Pausing a stopped source does nothing, so it has to start before it can be paused again.
    if (v.paused) alSourcePause(v.source);
}

void UpdateVoices() {
    for (Voice& v : Audio().voices) {
        if (!v.owner) continue;
        if (IsNullMixer()) {
            if (!IsVoicePlaying(v)) ReleaseVoice(v);
            continue;
        }
        if (v.stream) RefillStream(v);
        // A stream is done only when decoding has ended and the queue is empty; a stopped source
        // alone may be a stall.
        const bool drained = !v.stream || (v.streamEnded && Queued(v) == 0);
        if (drained && SourceState(v) == AL_STOPPED) {
            ReleaseVoice(v);
            // ReleaseVoice cleared the owner, which ApplyOwnerSettings needs.
            continue;
        }
        ApplyOwnerSettings(v);
    }
}

void AdvanceSilentVoices(double seconds) {
    for (Voice& v : Audio().voices) {
        if (!v.owner || v.paused) continue;
        const float length = v.clip->LengthSeconds();
        // Pitch scales the clock: 0.5 seconds at pitch 2 moves 1 second through the clip.
        v.silentSeconds += static_cast<float>(seconds) * v.owner->Pitch();
        if (v.looping && length > 0 && v.silentSeconds >= length) v.silentSeconds = std::fmod(v.silentSeconds, length);
    }
}

void ApplyOwnerSettings(Voice& v) {
    if (!HasDevice()) return;
    const SoundSource& s = *v.owner;
    const SoundListener* listener = SoundListener::Current();
    const Vector3 listenerPosition = listener ? listener->GetTransform().Position() : Vector3{};
    const Quaternion listenerRotation = listener ? listener->GetTransform().Rotation() : Quaternion{};
    const Vector3 position = s.GetTransform().Position();
    // The source as seen from the listener; rotation keeps the length, so this also serves for the
    // distance.
    const Vector3 relative = Quaternion::Inverse(listenerRotation) * (position - listenerPosition);
    const float blend = s.PositionalMix();

    // Halfway through the fade at a blend of 0.5, the gain is 0.75; at blend 0 distance has no
    // effect.
    const float distanceGain = math::Lerp(1, DistanceFade(relative.Length(), s.MinDistance(), s.MaxDistance()), blend);
    const float groupGain = s.OutputGroup() ? s.OutputGroup()->EffectiveVolume() : 1.0f;
    alSourcef(v.source, AL_GAIN, s.Volume() * v.oneShotScale * groupGain * distanceGain);
    alSourcef(v.source, AL_PITCH, s.Pitch());

    // Panning only: straight ahead for plain sounds, towards the source as the blend grows.
    // OpenAL looks down -z where the scene looks down +z.
    const Vector3 ahead{0, 0, -1};
    const Vector3 toward = Vector3{relative.x, relative.y, -relative.z}.Normalized();
    Vector3 direction = Vector3::Lerp(ahead, toward.SqrLength() > 0 ? toward : ahead, blend).Normalized();
    // A source straight behind at blend 0.5 cancels out against ahead, leaving no direction.
    if (direction.SqrLength() == 0) direction = ahead;
    alSource3f(v.source, AL_POSITION, direction.x, direction.y, direction.z);

    const float ownHighs = s.IgnoresOwnFilter() ? 1.0f : s.LowPass();
    const float listenerHighs = s.IgnoresListenerFilter() || !listener ? 1.0f : listener->LowPass();
    const float highs = ownHighs * listenerHighs;
    if (highs < 1) {
        alFilterf(v.directFilter, AL_LOWPASS_GAIN, 1);
        alFilterf(v.directFilter, AL_LOWPASS_GAINHF, highs);
        // The source copies the filter's settings when it is attached, so it is attached again
        // after each change.
        alSourcei(v.source, AL_DIRECT_FILTER, static_cast<ALint>(v.directFilter));
    } else {
        alSourcei(v.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
    }

    ReverbZone* zone = nullptr;
    float reach = 0;
    if (!s.IgnoresReverbZones()) {
        for (ReverbZone* candidate : Audio().zones) {
            const float r = candidate->Reach(position);
            // On equal reach the later zone in the list wins, which is the one enabled last.
            if (r > 0 && r >= reach) {
                zone = candidate;
                reach = r;
            }
        }
    }
    // Only the winner's slot is built. If its preset is Off the slot is 0 and the voice gets no
    // reverb, even where other zones reach it.
    const unsigned slot = zone ? zone->EffectSlot() : 0;
    if (slot != 0) {
        alFilterf(v.sendFilter, AL_LOWPASS_GAIN, reach);
        alFilterf(v.sendFilter, AL_LOWPASS_GAINHF, 1);
        alSource3i(v.source, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(slot), 0, static_cast<ALint>(v.sendFilter));
    } else if (v.sendSlot != 0) {
        alSource3i(v.source, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    }
    // ReverbZone::DeleteDeviceObjects finds the voices to cut loose by this id.
    v.sendSlot = slot;
}

}  // namespace engine::detail
