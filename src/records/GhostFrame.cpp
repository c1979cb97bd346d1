/*
 * Packs ghost frames into fixed-size byte records and unpacks them again; both directions must
 * agree on the field order and on the flag being the last byte.
 */
#include "records/GhostFrame.h"

#include <cstring>

namespace records {
namespace {

constexpr std::size_t kFloats = 8;
// 4 + 8 * 4 + 1 = 37 bytes, with no struct padding. Records after the first may start unaligned,
// which is why fields are moved with memcpy.
constexpr std::size_t kFrameBytes = sizeof(std::uint32_t) + kFloats * sizeof(float) + 1;

}  // namespace

// Native float layout: the file never leaves the machine that wrote it.
std::string EncodeGhost(const std::vector<GhostFrame>& frames) {
    std::string bytes(frames.size() * kFrameBytes, '\0');
    char* at = bytes.data();
    for (const GhostFrame& f : frames) {
        const float values[kFloats] = {f.x, f.y, f.width, f.height, f.limbs[0], f.limbs[1], f.limbs[2], f.limbs[3]};
        std::memcpy(at, &f.frame, sizeof f.frame);
        std::memcpy(at + sizeof f.frame, values, sizeof values);
        at[kFrameBytes - 1] = f.shown ? 1 : 0;
        at += kFrameBytes;
    }
    return bytes;
}

std::optional<std::vector<GhostFrame>> DecodeGhost(std::string_view bytes) {
    // 74 bytes are two frames and 75 are refused; no bytes at all give an empty list, not a
    // failure.
    if (bytes.size() % kFrameBytes != 0) return std::nullopt;
    std::vector<GhostFrame> frames(bytes.size() / kFrameBytes);
    const char* at = bytes.data();
    for (GhostFrame& f : frames) {
        std::uint32_t frame = 0;
        float values[kFloats];
        std::memcpy(&frame, at, sizeof frame);
        std::memcpy(values, at + sizeof frame, sizeof values);
        const auto shown = static_cast<unsigned char>(at[kFrameBytes - 1]);
        // Only 0 and 1 are ever written, so another value rejects the whole ghost.
        if (shown > 1) return std::nullopt;
        f = {frame, values[0], values[1], values[2], values[3], {values[4], values[5], values[6], values[7]}, shown == 1};
        at += kFrameBytes;
    }
    return frames;
}

}  // namespace records
