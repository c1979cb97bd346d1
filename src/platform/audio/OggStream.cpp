/*
 * Reads Ogg Vorbis in two ways behind the same stream interface. The full way wraps an stb_vorbis
 * decoder that reads and seeks; the light way parses the first page by hand and yields just
 * channels, rate and length. Both take the length from the file's last pages, but only the full
 * way can fall back on the decoder when that search finds nothing.
 */
#include "platform/audio/OggStream.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

// Debian's libstb holds the implementation.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

namespace {

// The stream's length: the granule position of its last page, found in the file's tail. stb's
// own search reads the file a byte at a time through the C library's locked getc and cost more
// than the rest of a headless level's loading; nothing when no page is found there.
std::optional<std::int64_t> LastGranule(const std::filesystem::path& file) {
    // Opened at the end, so tellg gives the file size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    // An Ogg page header takes at least 27 bytes, so a smaller file cannot hold a page.
    if (!in || size < 27) return std::nullopt;
    // An Ogg page is at most 65307 bytes long, so 64 KiB is enough to contain the start of the
    // last one.
    const std::streamoff tail = std::min<std::streamoff>(size, 65536);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(tail));
    in.seekg(size - tail);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), tail)) return std::nullopt;
    // Walks backwards, so the last page is met first. The start leaves 27 readable bytes at each
    // position: in a 27-byte file, only i = 0 is tried.
    for (std::size_t i = bytes.size() - 27 + 1; i-- > 0;) {
        if (std::memcmp(&bytes[i], "OggS", 4) != 0 || bytes[i + 4] != 0) continue;
        std::uint64_t granule = 0;
        // The granule position is 8 little-endian bytes at offset 6, so the loop starts with the
        // highest. Bytes 00 77 01 followed by zeros give 0x17700, or 96000 frames.
        for (int b = 7; b >= 0; --b) granule = granule << 8 | bytes[i + 6 + static_cast<std::size_t>(b)];
        // All ones marks a page on which no packet ends; it has no position, so the search goes on
        // to an earlier page.
        if (granule != ~std::uint64_t{0}) return static_cast<std::int64_t>(granule);
    }
    return std::nullopt;
}

class OggStream final : public SampleStream {
public:
    // Takes ownership of the decoder, which the destructor closes. The slower length search in stb
    // runs only when no length was passed in.
    OggStream(stb_vorbis* vorbis, std::optional<std::int64_t> frames) : vorbis_(vorbis) {
        const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
        channels_ = info.channels;
        rate_ = static_cast<int>(info.sample_rate);
        frames_ = frames ? *frames : stb_vorbis_stream_length_in_samples(vorbis);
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
            // The call takes its room in floats but returns frames. With 100 of 300 stereo frames
            // done, it writes at out + 200 with room for 400 floats. Zero means the stream has
            // ended, so the total may fall short.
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

// Channels, rate and length only.
class OggFacts final : public SampleStream {
public:
    OggFacts(int channels, int rate, std::int64_t frames) : channels_(channels), rate_(rate), frames_(frames) {}
    int Channels() const override { return channels_; }
    int SampleRate() const override { return rate_; }
    std::int64_t FrameCount() const override { return frames_; }
    // AudioClip::LoadFile returns before reading when the null mixer is on, so it takes only the
    // facts from this stream.
    int Read(float*, int) override { return 0; }
    bool Seek(std::int64_t) override { return false; }

private:
    int channels_, rate_;
    std::int64_t frames_;
};

}  // namespace

std::unique_ptr<SampleStream> OpenOggFacts(const std::filesystem::path& file, std::string& error) {
    // The first page: its 27-byte header, the segment table, then the identification packet
    // ("\x01vorbis", version, channels, rate).
    std::array<unsigned char, 27 + 255 + 16> head{};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    const auto got = static_cast<std::size_t>(in.gcount());
    // Byte 26 counts the entries in the segment table, and the packet starts right after the
    // table. With one segment it starts at 28, the channel count is at 39 and the rate at 40 to
    // 43.
    const std::size_t packet = 27 + (got > 26 ? head[26] : 0);
    const auto frames = LastGranule(file);
    // The length test comes first, so the later comparisons see only bytes that were read. With
    // one segment, 44 bytes are needed.
    if (got < packet + 16 || std::memcmp(head.data(), "OggS", 4) != 0 || head[packet] != 1 ||
        std::memcmp(&head[packet + 1], "vorbis", 6) != 0 || !frames) {
        error = "not a readable Ogg Vorbis file";
        return nullptr;
    }
    const int channels = head[packet + 11];
    // Little-endian: bytes 44 AC 00 00 give 44100. The top byte is widened to unsigned before its
    // shift, and a rate too large for int turns negative and is refused below.
    const int rate = static_cast<int>(head[packet + 12] | head[packet + 13] << 8 | head[packet + 14] << 16 |
                                      static_cast<std::uint32_t>(head[packet + 15]) << 24);
    if (channels < 1 || rate < 1) {
        error = "Ogg Vorbis file without audio";
        return nullptr;
    }
    return std::make_unique<OggFacts>(channels, rate, *frames);
}

std::unique_ptr<SampleStream> OpenOggStream(const std::filesystem::path& file, std::string& error) {
    int code = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(file.c_str(), &code, nullptr);
    if (!vorbis) {
        error = "not a readable Ogg Vorbis file (decoder error " + std::to_string(code) + ")";
        return nullptr;
    }
    // From here the stream owns the decoder, so the error return below closes it too.
    auto stream = std::make_unique<OggStream>(vorbis, LastGranule(file));
    if (stream->Channels() < 1 || stream->SampleRate() < 1) {
        error = "Ogg Vorbis file without audio";
        return nullptr;
    }
    return stream;
}

}  // namespace engine
