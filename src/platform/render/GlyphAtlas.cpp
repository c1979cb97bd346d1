/*
 * Bakes the glyphs of one font into a single-channel GL texture and measures text with them. Load
 * passes the file through FontProblem before stb_truetype sees it, packs the bitmaps, turns the
 * packed boxes into quads with y up, and creates the texture last. Find and LineWidth read the
 * glyph table Load filled, and LineWidth walks its text with NextCodepoint. Creating and deleting
 * the texture need a current GL context.
 */
#include "platform/render/GlyphAtlas.h"

#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

#include "platform/core/Log.h"
#include "platform/render/FontCheck.h"
#include "platform/render/Gl.h"

namespace engine {
namespace {
// Table index i holds codepoint kFirst + i, so 'A' (65) sits at 33; the packing in Load and the
// lookup in Find both rely on it.
constexpr int kFirst = 32;
constexpr int kCount = 224;  // through U+00FF
constexpr int kAtlasWidth = 1024, kAtlasHeight = 1024;
}  // namespace

// `at` must lie inside the text on entry, as the lead byte is read unchecked. Each call moves at
// least one byte on, so loops over a text end. A byte that breaks a sequence is not consumed; the
// next call reads it as a lead.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return U'?';
    // Keeps the lead's payload bits: five, four or three for one, two or three bytes to follow.
    // For C3 A9, C3 & 1F is 3, and 3 << 6 | 29 gives E9, 'é'.
    char32_t cp = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return U'?';
        cp = (cp << 6) | (byte(at++) & 0x3F);
    }
    return cp;
}

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool GlyphAtlas::Load(const std::filesystem::path& font) {
    std::ifstream in(font, std::ios::binary);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that did not open yields no bytes, so the empty check catches it too.
    if (in.bad() || data.empty()) {
        Log::Error("Text: the font " + font.string() + " cannot be read; texts will not be drawn");
        return false;
    }
    // stb_truetype trusts every offset in the file: a damaged font must never reach it.
    if (const std::string problem = FontProblem(data); !problem.empty()) {
        Log::Error("Text: the font " + font.string() + " is damaged (" + problem + "); texts will not be drawn");
        return false;
    }
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, data.data(), 0)) {
        Log::Error("Text: the font " + font.string() + " cannot be used; texts will not be drawn");
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pack;
    // Stride 0 means rows without gaps; the padding of 2 keeps linear filtering from mixing in
    // neighbouring glyphs.
    if (!stbtt_PackBegin(&pack, pixels.data(), kAtlasWidth, kAtlasHeight, 0, 2, nullptr)) return false;
    stbtt_PackSetOversampling(&pack, 1, 1);
    const bool fitted = stbtt_PackFontRange(&pack, data.data(), 0, kBakedPixels, kFirst, kCount, packed.data());
    stbtt_PackEnd(&pack);
    if (!fitted) Log::Warning("Text: some glyphs of " + font.string() + " did not fit the atlas");

    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale;
    // stb gives the descent as negative below the baseline; it is kept as a positive distance.
    descent_ = static_cast<float>(-descent) * scale;

    glyphs_.resize(kCount);
    for (int i = 0; i < kCount; ++i) {
        const stbtt_packedchar& p = packed[static_cast<std::size_t>(i)];
        // stb measures y downwards, so top and bottom swap signs and places: offsets -30 to 5
        // become y from -5 to 30. The bottom edge y0 therefore pairs with the larger row, p.y1.
        glyphs_[static_cast<std::size_t>(i)] = {p.xoff,
                                                -p.yoff2,
                                                p.xoff2,
                                                -p.yoff,
                                                static_cast<float>(p.x0) / kAtlasWidth,
                                                static_cast<float>(p.y1) / kAtlasHeight,
                                                static_cast<float>(p.x1) / kAtlasWidth,
                                                static_cast<float>(p.y0) / kAtlasHeight,
                                                p.xadvance};
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    // No mipmaps are made, and GL's default minifying filter would need them for the texture to be
    // complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t codepoint) const {
    if (glyphs_.empty()) return nullptr;
    if (codepoint < kFirst || codepoint >= static_cast<char32_t>(kFirst + kCount) || (codepoint >= 127 && codepoint < 160)) {
        codepoint = U'?';
    }
    // The fallback '?' (63) is itself in range, at index 31, so the index is valid on both paths.
    return &glyphs_[codepoint - kFirst];
}

float GlyphAtlas::LineWidth(std::string_view utf8, float pixels) const {
    float width = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t cp = NextCodepoint(utf8, at);
        if (cp == U'\n') break;
        if (const Glyph* g = Find(cp)) width += g->advance;
    }
    // Advances are summed in baked pixels and scaled once: 96 at a height of 24 gives 96 * 24 / 48
    // = 48.
    return width * pixels / kBakedPixels;
}

}  // namespace engine
