/*
 * Turns sound files or ready-made samples into clips and manages the OpenAL buffer a whole clip
 * may hold. Loading picks a decoder from the file's content, takes channels, rate and length from
 * it, then either decodes everything or, for a streamed clip, keeps just the path that OpenStream
 * reopens later. Buffers are made on first request and recorded in one shared list. That list lets
 * the closing device reclaim them, which must happen while its context is still current.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioRuntime.h"
#include "platform/audio/OggStream.h"
#include "platform/audio/OpenAl.h"
#include "platform/audio/WavStream.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// Clips that hold a device buffer, so closing the device can take the buffers back.
std::vector<const AudioClip*>& Uploaded() {
    static std::vector<const AudioClip*> clips;
    return clips;
}

// The first four bytes decide the format, not the extension, so an Ogg file named .wav still opens
// as Ogg. A file shorter than four bytes leaves zeros in the array and goes to the WAV reader.
std::unique_ptr<SampleStream> OpenByContent(const std::filesystem::path& file, std::string& error) {
    std::array<char, 4> magic{};
    std::ifstream probe(file, std::ios::binary);
    if (!probe) {
        error = "cannot open file";
        return nullptr;
    }
    probe.read(magic.data(), magic.size());
    if (std::string_view(magic.data(), magic.size()) == "OggS") {
        // The null mixer decodes nothing: the headers are all it needs.
        return detail::IsNullMixer() ? OpenOggFacts(file, error) : OpenOggStream(file, error);
    }
    return OpenWavStream(file, error);
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::int64_t frames)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), frames_(frames) {}

// Zero means there is no buffer to give back, either because none was uploaded or because
// ForgetDeviceBuffers took it. Otherwise the clip must leave the list, or the next device close
// would follow a dangling pointer.
AudioClip::~AudioClip() {
    if (buffer_ == 0) return;
    std::erase(Uploaded(), this);
    if (detail::HasDevice()) alDeleteBuffers(1, &buffer_);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, ClipLoading loading) {
    std::string error;
    std::unique_ptr<SampleStream> stream = OpenByContent(file, error);
    if (stream && stream->Channels() > 2) error = "has " + std::to_string(stream->Channels()) + " channels (1 or 2 play)";
    if (stream && stream->FrameCount() <= 0) error = "holds no samples";
    // Covers both a failed open and an unsuitable stream. The code below dereferences the stream
    // on the strength of this, so an opener that returns null must also set the error.
    if (!error.empty()) {
        Log::Error("Audio clip " + file.string() + ": " + error);
        return nullptr;
    }
    static std::set<std::filesystem::path> cutShort;  // each scene load asks again; say it once
    if (stream->MissingFrames() > 0 && cutShort.insert(file).second) {
        Log::Warning("Audio clip " + file.string() + ": truncated, its header promises " +
                     std::to_string(stream->FrameCount() + stream->MissingFrames()) + " frames but the file holds " +
                     std::to_string(stream->FrameCount()) + "; it plays shortened");
    }
    std::shared_ptr<AudioClip> clip(new AudioClip(file.stem().string(), stream->Channels(), stream->SampleRate(),
                                                  stream->FrameCount()));
    clip->file_ = file;
    // The stream opened here served only to check the file and read its facts; samples_ stays
    // empty.
    if (loading == ClipLoading::Streamed) {
        clip->streamed_ = true;
        return clip;
    }
    // The null mixer renders nothing: the length from the header is all its voices need.
    if (detail::IsNullMixer()) return clip;
    clip->samples_.resize(static_cast<std::size_t>(clip->frames_ * clip->channels_));
    const int got = stream->Read(clip->samples_.data(), static_cast<int>(clip->frames_));
    // The decoder can deliver less than the length it announced. Both the count and the samples
    // shrink to match: 900 of 1000 stereo frames leaves frames_ at 900 and 1800 floats.
    if (got < clip->frames_) {
        Log::Warning("Audio clip " + file.string() + ": truncated, " + std::to_string(got) + " of " +
                     std::to_string(clip->frames_) + " frames read");
        if (got <= 0) return nullptr;
        clip->frames_ = got;
        clip->samples_.resize(static_cast<std::size_t>(got * clip->channels_));
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadNamed(const std::string& name, ClipLoading loading, std::string_view silent) {
    for (const char* kind : {".ogg", ".wav"}) {
        // The first file found settles the result, even when LoadFile returns null, so a broken
        // .ogg does not fall back to the .wav.
        if (const auto file = Assets::FileOf("audio/" + name + kind)) return LoadFile(*file, loading);
    }
    static std::set<std::string> told;  // a scene that asks again each time it loads says it once
    if (told.insert(name).second) {
        Log::Warning("No clip audio/" + name + ".ogg or .wav in the asset folders; " + std::string(silent) + " is silent");
    }
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int sampleRate) {
    channels = std::clamp(channels, 1, 2);
    // Integer division drops an incomplete last frame: 7 stereo floats make 3 frames, and the
    // resize below cuts the vector to 6. The rate is kept at 1 or more because LengthSeconds
    // divides by it.
    const auto frames = static_cast<std::int64_t>(interleaved.size()) / channels;
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, std::max(sampleRate, 1), frames));
    interleaved.resize(static_cast<std::size_t>(frames * channels));
    clip->samples_ = std::move(interleaved);
    return clip;
}

std::unique_ptr<SampleStream> AudioClip::OpenStream() const {
    std::string error;
    std::unique_ptr<SampleStream> stream = OpenByContent(file_, error);
    if (!stream) Log::Error("Audio clip " + file_.string() + ": " + error);
    return stream;
}

unsigned AudioClip::DeviceBuffer() const {
    if (buffer_ != 0 || streamed_ || frames_ == 0 || !detail::HasDevice()) return buffer_;
    alGenBuffers(1, &buffer_);
    alBufferData(buffer_, channels_ == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, samples_.data(),
                 static_cast<ALsizei>(samples_.size() * sizeof(float)), sampleRate_);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio clip " + name_ + ": the device refused its samples");
        alDeleteBuffers(1, &buffer_);
        // Back to zero, so a later call tries the upload again and the destructor has nothing to
        // delete.
        buffer_ = 0;
        return 0;
    }
    Uploaded().push_back(this);
    return buffer_;
}

void AudioClip::ForgetDeviceBuffers() {
    for (const AudioClip* clip : Uploaded()) {
        alDeleteBuffers(1, &clip->buffer_);
        // The samples stay in memory, so clearing the name is enough for DeviceBuffer to upload
        // again on the next device.
        clip->buffer_ = 0;
    }
    Uploaded().clear();
}

}  // namespace engine
