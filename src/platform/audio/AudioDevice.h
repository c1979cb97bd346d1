#pragma once

#include <cstdint>
#include <span>

namespace engine {

enum class AudioOutput {
    None,      // no OpenAL at all: every sound is skipped
    System,    // the sound card
    Loopback,  // mixed into memory every frame: silent, but sources advance and finish
    Null,      // no device and no mixing: sources keep their time by the clock and finish
};

struct AudioDeviceOptions {
    bool useSystemDevice = true;  // false goes straight to the loopback device
    bool nullMixer = false;       // true opens no device at all (muted and headless games)
    int loopbackSampleRate = 48000;
    int loopbackChannels = 2;  // 1 or 2
};

// The one output of the process. Opening sets ALSOFT_LOGLEVEL=0 unless the user set it, and
// probes the sound card with stderr parked unless the user asked OpenAL for a log, so neither
// OpenAL nor ALSA prints anything by default.
class AudioDevice {
public:
    // The null mixer when asked for, else the system device when one opens, else the loopback
    // device. Reopening closes the first.
    static AudioOutput Open(const AudioDeviceOptions& options = {});
    static void Close();
    [[nodiscard]] static AudioOutput Output();
    [[nodiscard]] static int SampleRate();
    [[nodiscard]] static int Channels();

    // Forces silence (the --mute switch); sources go on playing unheard.
    static void SetMuted(bool muted);
    [[nodiscard]] static bool IsMuted();

    // The loopback mix of the latest frame, interleaved; empty on other outputs.
    [[nodiscard]] static std::span<const float> LastMix();
    // Times a streamed clip ran out of queued sound before it was refilled (heard as a gap),
    // since the device opened.
    [[nodiscard]] static std::uint64_t Underruns();
};

}  // namespace engine
