/*
 * Opens a RIFF/WAVE file and streams its samples as interleaved floats. OpenWavStream walks the
 * chunks until it reaches the sample data, having checked the format on the way, and hands the
 * open file with the derived layout to a WavStream. Read then decodes whole frames from the file's
 * current position and Seek moves that position. Both keep position_ in step with the file, so the
 * end is known by counting frames.
 */
#include "platform/audio/WavStream.h"

#include <array>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
// With this tag the tag that counts stands further on in the format chunk.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Shifts make the result independent of the host's byte order. Each byte is widened first, since a
// promoted int shifted by 24 could reach the sign bit.
std::uint32_t ReadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t ReadU16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Integers are divided by the size of their lowest value, so that value gives -1. Floats pass
// through unscaled and unclamped.
float DecodeSample(const unsigned char* p, int bits, bool isFloat) {
    if (isFloat) {
        float v;
        // Copied because p need not be aligned for a float.
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    switch (bits) {
    // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 about 0.992.
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(ReadU16(p))) / 32768.0f;
    case 24: {
        // Into the top three bytes, then an arithmetic shift brings the sign down.
        const std::uint32_t u = static_cast<std::uint32_t>(p[0]) << 8 | static_cast<std::uint32_t>(p[1]) << 16 |
                                static_cast<std::uint32_t>(p[2]) << 24;
        // Bytes FF FF FF become 0xFFFFFF00, which shifts down to -1 instead of 16777215.
        return static_cast<float>(static_cast<std::int32_t>(u) >> 8) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<std::int32_t>(ReadU32(p))) / 2147483648.0f;
    }
}

class WavStream final : public SampleStream {
public:
    // `in` must already stand at dataOffset, because position_ starts at 0 without a seek.
    WavStream(std::ifstream in, int channels, int rate, int bits, bool isFloat, std::streamoff dataOffset,
              std::int64_t frames, std::int64_t missing)
        : in_(std::move(in)), channels_(channels), rate_(rate), bits_(bits), isFloat_(isFloat),
          dataOffset_(dataOffset), frames_(frames), missing_(missing) {}

    int Channels() const override { return channels_; }
    int SampleRate() const override { return rate_; }
    std::int64_t FrameCount() const override { return frames_; }
    std::int64_t MissingFrames() const override { return missing_; }

    // `out` needs room for frames * channels floats. Returns the frames delivered, 0 at the end or
    // for a count that is not positive.
    int Read(float* out, int frames) override {
        const std::int64_t left = frames_ - position_;
        const int wanted = static_cast<int>(std::min<std::int64_t>(frames, left));
        if (wanted <= 0) return 0;
        const std::size_t frameBytes = static_cast<std::size_t>(channels_ * bits_ / 8);
        raw_.resize(static_cast<std::size_t>(wanted) * frameBytes);
        in_.read(reinterpret_cast<char*>(raw_.data()), static_cast<std::streamsize>(raw_.size()));
        // The division drops a partial frame at the end of the file.
        const int got = static_cast<int>(static_cast<std::size_t>(in_.gcount()) / frameBytes);
        const std::size_t sampleBytes = static_cast<std::size_t>(bits_ / 8);
        for (std::size_t i = 0; i < static_cast<std::size_t>(got * channels_); ++i) {
            out[i] = DecodeSample(raw_.data() + i * sampleBytes, bits_, isFloat_);
        }
        position_ += got;
        if (got < wanted) position_ = frames_;  // a truncated file ends where its bytes end
        return got;
    }

    bool Seek(std::int64_t frame) override {
        // The end itself is a valid target; the next Read there returns 0.
        if (frame < 0 || frame > frames_) return false;
        // A short read leaves the stream in a failed state, in which seekg would do nothing.
        in_.clear();
        in_.seekg(dataOffset_ + static_cast<std::streamoff>(frame * channels_ * bits_ / 8));
        position_ = frame;
        return static_cast<bool>(in_);
    }

private:
    std::ifstream in_;
    int channels_, rate_, bits_;
    bool isFloat_;
    std::streamoff dataOffset_;
    std::int64_t frames_;
    std::int64_t missing_;
    std::int64_t position_ = 0;
    std::vector<unsigned char> raw_;  // grows to the largest read once
};

}  // namespace

std::unique_ptr<SampleStream> OpenWavStream(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open file";
        return nullptr;
    }
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    int channels = 0, rate = 0, bits = 0;
    bool isFloat = false, haveFormat = false;
    // Chunks of other kinds are skipped; the loop ends at the data chunk, on an error or when no
    // full header is left.
    while (true) {
        std::array<unsigned char, 8> header{};
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
            error = haveFormat ? "no data chunk" : "no format chunk";
            return nullptr;
        }
        const std::uint32_t size = ReadU32(header.data() + 4);
        // Chunks are padded to even length, so a size of 5 moves on by 6. Taken before the body is
        // read, so it holds however much of the chunk is consumed.
        const std::streamoff next = in.tellg() + static_cast<std::streamoff>(size + (size & 1));
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 40> fmt{};
            const std::size_t take = std::min<std::size_t>(size, fmt.size());
            // The fields used below reach up to byte 16; anything past 40 is ignored.
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt.data()), static_cast<std::streamsize>(take))) {
                error = "short format chunk";
                return nullptr;
            }
            std::uint16_t tag = ReadU16(fmt.data());
            if (tag == kFormatExtensible && take >= 26) tag = ReadU16(fmt.data() + 24);
            channels = ReadU16(fmt.data() + 2);
            rate = static_cast<int>(ReadU32(fmt.data() + 4));
            bits = ReadU16(fmt.data() + 14);
            isFloat = tag == kFormatFloat;
            const bool pcmOk = tag == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            // Passing this check also guarantees a frame size of at least one byte for the
            // divisions below.
            if (!(pcmOk || (isFloat && bits == 32)) || channels < 1 || rate < 1) {
                error = "unsupported sample format (tag " + std::to_string(tag) + ", " + std::to_string(bits) + " bits)";
                return nullptr;
            }
            haveFormat = true;
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            if (!haveFormat) {
                error = "data before format chunk";
                return nullptr;
            }
            const std::streamoff dataOffset = in.tellg();
            in.seekg(0, std::ios::end);
            const std::streamoff available = in.tellg() - dataOffset;
            // The header may promise more than the file holds. With 4-byte frames, a size of 1000
            // and 600 bytes present, this gives 150 frames and 100 missing.
            const std::int64_t bytes = std::min<std::int64_t>(size, available);
            in.seekg(dataOffset);
            const std::int64_t frameBytes = channels * bits / 8;
            const std::int64_t frames = bytes / frameBytes;
            const std::int64_t missing = static_cast<std::int64_t>(size) / frameBytes - frames;
            return std::make_unique<WavStream>(std::move(in), channels, rate, bits, isFloat, dataOffset, frames,
                                               missing);
        }
        in.seekg(next);
    }
}

}  // namespace engine
