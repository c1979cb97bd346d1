/*
 * Takes font bytes that FontProblem has no complaint about through stb_truetype: set-up, packing a
 * range of glyphs, reading metrics. No result is compared; an input passes if none of the calls
 * crashes.
 */
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <stb/stb_truetype.h>

#include "platform/render/FontCheck.h"

// A font file: one the check passes must survive everything the glyph atlas asks of stb.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!engine::FontProblem(std::span<const unsigned char>(data, size)).empty()) return 0;
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, data, 0)) return 0;
    constexpr int kSide = 1024, kFirst = 32, kCount = 224;
    constexpr float kPixels = 48;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kSide) * kSide);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels.data(), kSide, kSide, 0, 2, nullptr)) return 0;
    stbtt_PackSetOversampling(&pack, 1, 1);
    // Covers codes 32 to 255 and fills one entry of `packed` for each, so that vector must hold
    // kCount entries.
    stbtt_PackFontRange(&pack, data, 0, kPixels, kFirst, kCount, packed.data());
    stbtt_PackEnd(&pack);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    (void)stbtt_ScaleForPixelHeight(&info, kPixels);
    return 0;
}
