#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/WavStream.h"

// A WAV file: it opens or is refused with a reason, and an open one reads and seeks within the
// frames it says it has.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader takes a path: the bytes go to a file in memory.
    const int fd = memfd_create("wav", 0);
    if (fd < 0) return 0;
    if (write(fd, data, size) != static_cast<ssize_t>(size)) {
        close(fd);
        return 0;
    }
    std::string error;
    auto stream = engine::OpenWavStream("/proc/self/fd/" + std::to_string(fd), error);
    close(fd);
    if (!stream) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (stream->FrameCount() < 0 || stream->MissingFrames() < 0) std::abort();
    // Only what a clip would play: mono or stereo (more channels are refused before reading).
    if (stream->Channels() > 2) return 0;
    std::vector<float> buffer(static_cast<std::size_t>(256 * stream->Channels()));
    std::int64_t total = 0;
    for (int got; (got = stream->Read(buffer.data(), 256)) > 0;) total += got;
    if (total > stream->FrameCount()) std::abort();
    if (stream->Seek(stream->FrameCount() / 2)) stream->Read(buffer.data(), 256);
    return 0;
}
