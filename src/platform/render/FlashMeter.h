#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/render/RenderTarget.h"

namespace engine {

// How bright a finished frame is, from a small copy of it read back: for the flash log, which
// has one line "frame luminance" per drawn frame. Nothing is measured while no log is open.
class FlashMeter {
public:
    static constexpr int kWidth = 64, kHeight = 36;

    // The mean relative luminance of the frame's pixels (of the light they show, not of their
    // sRGB values), 0 (black) to 1 (white).
    float MeanLuminance(const RenderTarget& frame);
    // Measures the frame and writes its line when a log is open.
    void Log(const RenderTarget& frame, long long frameNumber);

    // False (and logged) when the file cannot be written.
    static bool OpenLog(const std::filesystem::path& file);
    static void CloseLog();
    [[nodiscard]] static bool LogOpen();

private:
    RenderTarget small_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
