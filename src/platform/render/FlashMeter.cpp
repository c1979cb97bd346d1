/*
 * Measures the mean luminance of a frame by shrinking it on the GPU, reading the small copy back
 * and averaging its pixels in linear light. The log file is shared by all meters, while each meter
 * keeps its own target and pixel buffer.
 */
#include "platform/render/FlashMeter.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"

namespace engine {
namespace {
struct Closer {
    // unique_ptr calls this only for a non-null file.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
std::unique_ptr<std::FILE, Closer>& LogFile() {
    static std::unique_ptr<std::FILE, Closer> file;
    return file;
}
// The pixels hold display (sRGB) values; luminance adds the light they stand for.
const std::array<double, 256>& Linear() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[static_cast<std::size_t>(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}
}  // namespace

float FlashMeter::MeanLuminance(const RenderTarget& frame) {
    // A target that cannot be made reads as black.
    if (!small_.Resize(kWidth, kHeight, false)) return 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, small_.Framebuffer());
    glBlitFramebuffer(0, 0, frame.Width(), frame.Height(), 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    pixels_.resize(static_cast<std::size_t>(kWidth) * kHeight * 4);
    // The small target was bound for drawing only; without this, glReadPixels would read from the
    // full frame.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, small_.Framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    const auto& linear = Linear();
    double sum = 0;
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        // The weights add up to 1, so a white pixel gives 1 and a pure green one 0.7152.
        sum += 0.2126 * linear[pixels_[i]] + 0.7152 * linear[pixels_[i + 1]] + 0.0722 * linear[pixels_[i + 2]];
    }
    return static_cast<float>(sum / (kWidth * kHeight));
}

void FlashMeter::Log(const RenderTarget& frame, long long frameNumber) {
    std::FILE* file = LogFile().get();
    // Checked before measuring, since reading pixels back makes the CPU wait for the GPU.
    if (!file) return;
    std::fprintf(file, "%lld %.4f\n", frameNumber, static_cast<double>(MeanLuminance(frame)));
}

bool FlashMeter::OpenLog(const std::filesystem::path& file) {
    // Replaces and closes any log already open; if opening fails, logging is off afterwards.
    LogFile().reset(std::fopen(file.c_str(), "w"));
    if (!LogFile()) engine::Log::Error("Flash log: " + file.string() + " cannot be written");
    return LogFile() != nullptr;
}

void FlashMeter::CloseLog() { LogFile().reset(); }

bool FlashMeter::LogOpen() { return LogFile() != nullptr; }

}  // namespace engine
