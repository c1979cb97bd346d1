#pragma once

#include <cstdint>

namespace engine {

// A decoder that hands out interleaved float frames a piece at a time: what streamed clips
// play from.
class SampleStream {
public:
    virtual ~SampleStream() = default;
    [[nodiscard]] virtual int Channels() const = 0;
    [[nodiscard]] virtual int SampleRate() const = 0;
    [[nodiscard]] virtual std::int64_t FrameCount() const = 0;
    // Frames the file's header promises beyond those it holds (a cut-off download or copy).
    [[nodiscard]] virtual std::int64_t MissingFrames() const { return 0; }
    // Fills up to `frames` frames; fewer only at the end of the stream or on a read error.
    virtual int Read(float* interleaved, int frames) = 0;
    virtual bool Seek(std::int64_t frame) = 0;
};

}  // namespace engine
