#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SampleStream.h"

namespace engine {

enum class ClipLoading {
    Whole,     // decoded into memory at load: effects
    Streamed,  // decoded a piece at a time while playing: music
};

// Sound data, mono or stereo, from a WAV or Ogg Vorbis file or from samples made in code.
class AudioClip {
public:
    // Null, after a logged error naming the file, when it is missing or cannot be decoded; the
    // caller plays nothing for that sound.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file,
                                               ClipLoading loading = ClipLoading::Whole);
    // A clip of the game's by its name: "audio/<name>.ogg", else "audio/<name>.wav", in the
    // asset folders. Null when neither is there, with a warning (once per name) that `silent`
    // is silent.
    static std::shared_ptr<AudioClip> LoadNamed(const std::string& name, ClipLoading loading, std::string_view silent);
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int sampleRate);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] int Channels() const { return channels_; }
    [[nodiscard]] int SampleRate() const { return sampleRate_; }
    [[nodiscard]] std::int64_t FrameCount() const { return frames_; }
    [[nodiscard]] float LengthSeconds() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
    [[nodiscard]] bool IsStreamed() const { return streamed_; }
    // Whole clips only: the decoded frames, interleaved.
    [[nodiscard]] const std::vector<float>& Samples() const { return samples_; }

    // Streamed clips: a decoder of its own for each voice that plays the clip; null after a
    // logged error when the file has gone.
    [[nodiscard]] std::unique_ptr<SampleStream> OpenStream() const;

    // The device-side copy of a whole clip, uploaded on first use on the open device.
    [[nodiscard]] unsigned DeviceBuffer() const;
    // Called when the device closes: its buffers go with it.
    static void ForgetDeviceBuffers();

private:
    AudioClip(std::string name, int channels, int sampleRate, std::int64_t frames);

    std::string name_;
    int channels_;
    int sampleRate_;
    std::int64_t frames_;
    bool streamed_ = false;
    std::filesystem::path file_;
    std::vector<float> samples_;
    mutable unsigned buffer_ = 0;
};

}  // namespace engine
