/*
 * Opens the process's single sound output, drives it each frame and tears it down. Open tries the
 * outputs in turn and fills the shared AudioState, which the voices, clips and reverb zones also
 * depend on. Two frame systems then keep it going: one updates the voices, the other renders the
 * loopback mix or moves silent voices on by the clock. Close undoes this in a fixed order, and
 * Open calls it first, so at most one context exists at a time.
 */
#include "platform/audio/AudioDevice.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRuntime.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"

namespace engine {

namespace detail {
AudioState& Audio() {
    static AudioState state;
    return state;
}
}  // namespace detail

namespace {

using detail::Audio;

// Without a sound card, ALSA writes its complaints straight to stderr while OpenAL probes it.
ALCdevice* OpenSystemDeviceQuietly(bool quiet) {
    if (!quiet) return alcOpenDevice(nullptr);
    // Text already buffered must reach the real stderr before the descriptor is swapped.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    // Redirects only when the original was saved, since it could not be restored otherwise. The
    // swap is at descriptor level, so it also catches writes made inside libraries, and it affects
    // the whole process until the dup2 below.
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (null >= 0) close(null);
    return device;
}

// Returns only the context; Open gets the device back from it with alcGetContextsDevice. On
// failure the device is closed here, so the caller has nothing to release.
ALCcontext* OpenLoopback(int rate, int channels) {
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) return nullptr;
    const ALCint layout = channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT;
    if (!alcIsRenderFormatSupportedSOFT(device, rate, layout, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, layout, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, rate, ALC_MAX_AUXILIARY_SENDS, 1, ALC_HRTF_SOFT, ALC_FALSE, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) alcCloseDevice(device);
    return context;
}

void RenderLoopback() {
    auto& a = Audio();
    a.mixFrames = 0;
    if (a.output == AudioOutput::Null) {
        // The same limit sizes the loopback buffer, so after a long stall neither output advances
        // by more than about one maximum frame.
        detail::AdvanceSilentVoices(std::min<double>(Time::RealFrameSeconds(), Time::kMaxFrameSeconds));
        return;
    }
    if (a.output != AudioOutput::Loopback) return;
    // Only whole sample frames can be rendered, so the fraction carries over. At 44100 Hz and
    // 0.0101 s per frame, 445.41 are wanted: the first two frames render 445 each, the third
    // reaches 446.23 and renders 446.
    const double wanted = Time::RealFrameSeconds() * a.sampleRate + a.renderCarry;
    const double whole = std::floor(wanted);
    a.renderCarry = wanted - whole;
    const std::size_t capacity = a.mix.size() / static_cast<std::size_t>(a.channels);
    // Frames beyond the buffer are dropped, not owed, because the carry keeps only the fraction.
    a.mixFrames = std::min(static_cast<std::size_t>(whole), capacity);
    if (a.mixFrames > 0) alcRenderSamplesSOFT(a.device, a.mix.data(), static_cast<ALCsizei>(a.mixFrames));
}

// The systems stay registered across Close and a later Open, and read the current output when they
// run. Adding them again would render and advance the sound twice per frame.
void AddFrameSystemsOnce() {
    static bool added = false;
    if (added) return;
    added = true;
    Engine::AddSystem(FramePhase::LateFrame, [] { detail::UpdateVoices(); });
    Engine::AddSystem(FramePhase::Render, RenderLoopback);
}

// Works through the listener's gain, so sources keep advancing. The flag lives in the shared
// state, so a choice made without a device takes effect when Open calls this.
void ApplyMute() {
    if (detail::HasDevice()) alListenerf(AL_GAIN, Audio().muted ? 0.0f : 1.0f);
}

const bool kRegistered = ResetRegistry::Register("AudioDevice", [] {
    AudioDevice::Close();
    Audio().muted = false;
});

}  // namespace

AudioOutput AudioDevice::Open(const AudioDeviceOptions& options) {
    // Also leaves the context null, which the fallback checks below rely on.
    Close();
    // Only a user who asked OpenAL for its log gets to see the device probe.
    const char* level = std::getenv("ALSOFT_LOGLEVEL");
    const bool quiet = level == nullptr || std::string_view(level) == "0";
    // The level was read first, so this default does not count as the user's choice. It is set
    // before OpenAL is first called below.
    if (!level) setenv("ALSOFT_LOGLEVEL", "0", 0);
    auto& a = Audio();
    a.underruns = 0;

    if (options.nullMixer) {
        a.output = AudioOutput::Null;
        a.sampleRate = 0;
        a.channels = 0;
        a.mixFrames = 0;
        detail::CreateVoices();
        AddFrameSystemsOnce();
        Log::Info("Audio: sound is off; clips keep time without being mixed");
        return a.output;
    }
    if (options.useSystemDevice) {
        if (ALCdevice* device = OpenSystemDeviceQuietly(quiet)) {
            // One auxiliary send per source, which a voice uses to feed a reverb zone's slot.
            const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 1, 0};
            if (ALCcontext* context = alcCreateContext(device, attributes)) {
                a.context = context;
                a.output = AudioOutput::System;
            } else {
                // The context stays null here, so the loopback device is tried next, just as when
                // no system device opens.
                alcCloseDevice(device);
            }
        }
    }
    if (!a.context) {
        a.channels = options.loopbackChannels == 1 ? 1 : 2;
        a.sampleRate = options.loopbackSampleRate;
        a.context = OpenLoopback(a.sampleRate, a.channels);
        if (a.context) a.output = AudioOutput::Loopback;
    }
    if (!a.context) {
        Log::Warning("Audio: no output device could be opened; the game runs without sound");
        return a.output;
    }
    a.device = alcGetContextsDevice(a.context);
    alcMakeContextCurrent(a.context);
    if (a.output == AudioOutput::System) {
        // The system device chooses its own rate, so it is asked for rather than assumed.
        alcGetIntegerv(a.device, ALC_FREQUENCY, 1, &a.sampleRate);
        a.channels = 2;
    }
    alDistanceModel(AL_NONE);  // distance and panning are ours
    alDopplerFactor(0);
    // Room for the longest frame, plus one frame for the carried fraction. With a limit of 0.25 s
    // at 48000 Hz, that would be 12001 frames, or 24002 floats in stereo.
    a.mix.assign(static_cast<std::size_t>(std::ceil(Time::kMaxFrameSeconds * a.sampleRate) + 1) *
                     static_cast<std::size_t>(a.channels),
                 0.0f);
    a.mixFrames = 0;
    a.renderCarry = 0;
    // Voices and mute come after the context is made current, because OpenAL calls act on the
    // current context.
    detail::CreateVoices();
    ApplyMute();
    AddFrameSystemsOnce();
    Log::Info(a.output == AudioOutput::System ? "Audio: playing on the system device"
              : options.useSystemDevice       ? "Audio: no sound device; mixing silently in memory"
                                              : "Audio: mixing silently in memory");
    return a.output;
}

void AudioDevice::Close() {
    auto& a = Audio();
    if (a.output == AudioOutput::Null) {
        detail::DestroyVoices();
        a.output = AudioOutput::None;
        return;
    }
    if (!a.context) return;
    // Order matters: OpenAL refuses to delete a buffer that a source still uses, so voices go
    // before clip buffers. All of these deletions need the context that is released just after.
    detail::DestroyVoices();
    detail::ForgetZoneDeviceObjects();
    AudioClip::ForgetDeviceBuffers();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(a.context);
    alcCloseDevice(a.device);
    a.context = nullptr;
    a.device = nullptr;
    a.output = AudioOutput::None;
    a.mixFrames = 0;
}

AudioOutput AudioDevice::Output() { return Audio().output; }
int AudioDevice::SampleRate() { return Audio().sampleRate; }
int AudioDevice::Channels() { return Audio().channels; }

void AudioDevice::SetMuted(bool muted) {
    Audio().muted = muted;
    ApplyMute();
}
bool AudioDevice::IsMuted() { return Audio().muted; }

std::uint64_t AudioDevice::Underruns() { return Audio().underruns; }

// A view into the shared scratch buffer, not a copy: the next render overwrites it and reopening
// may reallocate it. 800 stereo frames give 1600 floats.
std::span<const float> AudioDevice::LastMix() {
    const auto& a = Audio();
    return {a.mix.data(), a.mixFrames * static_cast<std::size_t>(std::max(a.channels, 0))};
}

}  // namespace engine
