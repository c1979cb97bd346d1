#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

// Latin glyphs of one TrueType font baked into a single-channel texture with stb_truetype.
// A font that cannot be read is logged and leaves the atlas empty: texts are then not drawn.
class GlyphAtlas {
public:
    struct Glyph {
        float x0, y0, x1, y1;  // quad in baked pixels from the pen, y up
        float u0, v0, u1, v1;  // texture coordinates
        float advance;
    };

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool Load(const std::filesystem::path& font);
    [[nodiscard]] bool IsLoaded() const { return texture_ != 0; }
    [[nodiscard]] unsigned Texture() const { return texture_; }

    // Unknown characters fall back to '?'; null only when nothing is loaded.
    [[nodiscard]] const Glyph* Find(char32_t codepoint) const;
    // Heights at which glyphs were baked, and the font's line metrics at that size.
    [[nodiscard]] float BakedPixels() const { return kBakedPixels; }
    [[nodiscard]] float Ascent() const { return ascent_; }
    [[nodiscard]] float Descent() const { return descent_; }
    // Width of one line of UTF-8 text at the given pixel height.
    [[nodiscard]] float LineWidth(std::string_view utf8, float pixels) const;

    static constexpr float kBakedPixels = 48;

private:
    std::vector<Glyph> glyphs_;  // 32..255; the control range 127..159 stays empty
    unsigned texture_ = 0;
    float ascent_ = 0, descent_ = 0;
};

// Reads one codepoint from UTF-8 and moves past it; broken sequences read as '?'.
char32_t NextCodepoint(std::string_view text, std::size_t& at);

}  // namespace engine
