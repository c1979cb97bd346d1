// A damaged font must never reach stb_truetype, which reads wherever the file's offsets point:
// the check refuses each kind of damage, passes the real font, and whatever it passes stb
// bakes without reading outside the file (the sanitizer build catches a stray read).
#include <gtest/gtest.h>

#include <stb/stb_truetype.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/render/FontCheck.h"
#include "support/CaseNames.h"

namespace {

using Font = std::vector<unsigned char>;

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

const Font& RealFont() {
    static const Font font = [] {
        std::ifstream in(kFontPath, std::ios::binary);
        return Font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    return font;
}

std::uint32_t U16(const Font& f, std::size_t at) { return static_cast<std::uint32_t>(f[at] << 8 | f[at + 1]); }
std::uint32_t U32(const Font& f, std::size_t at) { return U16(f, at) << 16 | U16(f, at + 2); }
void Put16(Font& f, std::size_t at, std::uint32_t v) {
    f[at] = static_cast<unsigned char>(v >> 8);
    f[at + 1] = static_cast<unsigned char>(v);
}
void Put32(Font& f, std::size_t at, std::uint32_t v) {
    Put16(f, at, v >> 16);
    Put16(f, at + 2, v & 0xFFFF);
}

// The directory record of a table: its offset field is at +8, its length at +12.
std::size_t Record(const Font& f, const char* tag) {
    for (std::uint32_t i = 0; i < U16(f, 4); ++i) {
        const std::size_t record = 12 + 16 * i;
        if (std::string(reinterpret_cast<const char*>(&f[record]), 4) == tag) return record;
    }
    return 0;
}
std::size_t TableAt(const Font& f, const char* tag) { return U32(f, Record(f, tag) + 8); }

// The first composite glyph's first part made to name the glyph itself.
void SelfReferringComposite(Font& f) {
    const bool longOffsets = U16(f, TableAt(f, "head") + 50) == 1;
    const std::size_t loca = TableAt(f, "loca"), glyf = TableAt(f, "glyf");
    for (std::uint32_t g = 0; g < U16(f, TableAt(f, "maxp") + 4); ++g) {
        const std::size_t start = glyf + (longOffsets ? U32(f, loca + 4 * g) : 2 * U16(f, loca + 2 * g));
        const std::size_t end = glyf + (longOffsets ? U32(f, loca + 4 * g + 4) : 2 * U16(f, loca + 2 * g + 2));
        if (end > start && (U16(f, start) & 0x8000)) {
            Put16(f, start + 12, g);
            return;
        }
    }
    FAIL() << "the font has no composite glyph";
}

// The first Windows Unicode character map's search fields, put out of step with its segments.
void WrongSearchRange(Font& f) {
    const std::size_t cmap = TableAt(f, "cmap");
    for (std::uint32_t i = 0; i < U16(f, cmap + 2); ++i) {
        const std::size_t record = cmap + 4 + 8 * i;
        const std::size_t sub = cmap + U32(f, record + 4);
        if (U16(f, sub) == 4) {
            Put16(f, sub + 8, U16(f, sub + 8) * 4);
            return;
        }
    }
    FAIL() << "the font has no segment map";
}

// What stb does with a font the glyph atlas takes: every baked glyph drawn into a bitmap.
bool Bake(const Font& font) {
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, font.data(), 0)) return false;
    std::vector<unsigned char> pixels(512 * 512);
    std::vector<stbtt_packedchar> packed(224);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels.data(), 512, 512, 0, 1, nullptr)) return false;
    stbtt_PackFontRange(&pack, font.data(), 0, 12, 32, 224, packed.data());
    stbtt_PackEnd(&pack);
    return true;
}

TEST(FontCheck, TheShippedFontPassesAndBakes) {
    ASSERT_FALSE(RealFont().empty()) << kFontPath << " is part of the game's dependencies";
    EXPECT_EQ(engine::FontProblem(RealFont()), "");
    EXPECT_TRUE(Bake(RealFont()));
}

struct Damage {
    const char* name;
    std::function<void(Font&)> apply;
    const char* problem;  // a piece of the reason given
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

class FontDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(FontDamage, IsRefusedWithItsReason) {
    Font font = RealFont();
    ASSERT_FALSE(font.empty());
    GetParam().apply(font);
    const std::string problem = engine::FontProblem(font);
    EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FontDamage,
    ::testing::Values(
        Damage{"Empty", [](Font& f) { f.clear(); }, "shorter than"},
        Damage{"CutInsideTheDirectory", [](Font& f) { f.resize(40); }, "directory"},
        Damage{"CutInHalf", [](Font& f) { f.resize(f.size() / 2); }, "outside the file"},
        Damage{"Garbage",
               [](Font& f) {
                   std::mt19937 random(7);
                   for (auto& byte : f) byte = static_cast<unsigned char>(random());
               },
               "not a TrueType font"},
        Damage{"ATableOffsetPastTheEnd", [](Font& f) { Put32(f, Record(f, "glyf") + 8, 0xFFFFFF00u); },
               "outside the file"},
        Damage{"AMissingTable", [](Font& f) { f[Record(f, "hmtx")] = 'x'; }, "lacks one of the tables"},
        Damage{"AnUnknownIndexFormat", [](Font& f) { Put16(f, TableAt(f, "head") + 50, 7); }, "index format"},
        Damage{"TooManyMetrics", [](Font& f) { Put16(f, TableAt(f, "hhea") + 34, 0xFFFF); }, "metrics"},
        Damage{"AGlyphPastItsTable",
               [](Font& f) {
                   const bool longOffsets = U16(f, TableAt(f, "head") + 50) == 1;
                   const std::size_t glyphs = U16(f, TableAt(f, "maxp") + 4);
                   const std::size_t last = TableAt(f, "loca") + (longOffsets ? 4 : 2) * glyphs;
                   if (longOffsets) Put32(f, last, 0x7FFFFFF0u);
                   else Put16(f, last, 0xFFFF);
               },
               "outside the glyph table"},
        Damage{"ACompositeReferringToItself", SelfReferringComposite, "refers to itself"},
        Damage{"ACharacterMapSearchOutOfStep", WrongSearchRange, "character map is damaged"},
        Damage{"OnlyAFontCollection", [](Font& f) { Put32(f, 0, 0x74746366u); }, "collection"}),
    testsupport::PrintedName());

// Damage at random places: whatever passes the check bakes within the file.
TEST(FontCheck, RandomDamageNeverReachesStbUnchecked) {
    ASSERT_FALSE(RealFont().empty());
    std::mt19937 random(2026);
    int refused = 0;
    for (int round = 0; round < 120; ++round) {
        Font font = RealFont();
        // Most rounds hit the directory and table headers, where offsets live; some hit anywhere.
        const std::size_t region = round % 3 == 0 ? font.size() : 4096;
        for (int hits = 1 + static_cast<int>(random() % 8); hits > 0; --hits) {
            font[random() % region] = static_cast<unsigned char>(random());
        }
        if (!engine::FontProblem(font).empty()) {
            ++refused;
            continue;
        }
        Bake(font);
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
