#include "platform/audio/OggStream.h"

// Debian's libstb holds the implementation.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

namespace {

class OggStream final : public SampleStream {
public:
    explicit OggStream(stb_vorbis* vorbis) : vorbis_(vorbis) {
        const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
        channels_ = info.channels;
        rate_ = static_cast<int>(info.sample_rate);
        frames_ = stb_vorbis_stream_length_in_samples(vorbis);
    }
    ~OggStream() override { stb_vorbis_close(vorbis_); }
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    int Channels() const override { return channels_; }
    int SampleRate() const override { return rate_; }
    std::int64_t FrameCount() const override { return frames_; }

    int Read(float* out, int frames) override {
        int total = 0;
        while (total < frames) {
            const int got = stb_vorbis_get_samples_float_interleaved(vorbis_, channels_, out + total * channels_,
                                                                     (frames - total) * channels_);
            if (got <= 0) break;
            total += got;
        }
        return total;
    }

    bool Seek(std::int64_t frame) override {
        if (frame == 0) return stb_vorbis_seek_start(vorbis_) != 0;
        return stb_vorbis_seek(vorbis_, static_cast<unsigned int>(frame)) != 0;
    }

private:
    stb_vorbis* vorbis_;
    int channels_ = 0;
    int rate_ = 0;
    std::int64_t frames_ = 0;
};

}  // namespace

std::unique_ptr<SampleStream> OpenOggStream(const std::filesystem::path& file, std::string& error) {
    int code = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(file.c_str(), &code, nullptr);
    if (!vorbis) {
        error = "not a readable Ogg Vorbis file (decoder error " + std::to_string(code) + ")";
        return nullptr;
    }
    auto stream = std::make_unique<OggStream>(vorbis);
    if (stream->Channels() < 1 || stream->SampleRate() < 1) {
        error = "Ogg Vorbis file without audio";
        return nullptr;
    }
    return stream;
}

}  // namespace engine
