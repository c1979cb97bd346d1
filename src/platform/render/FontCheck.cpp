/*
 * Checks the bytes of a TrueType font before stb parses them, and names the first problem found.
 * ReadDirectory locates the tables, ReadMetrics fills in the glyph count and the outline offsets,
 * ReadCharacterMap tests the codepoint lookups and ReadOutlines walks the outlines. Each step
 * returns an empty string on success. The order matters: later steps dereference reads without a
 * test because earlier ones have proved that the ranges lie inside the file.
 */
#include "platform/render/FontCheck.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
namespace {

// A bounded view of the file: every read says whether it stayed inside.
class Bytes {
public:
    explicit Bytes(std::span<const unsigned char> data) : data_(data) {}
    // Written with a subtraction because at + count could wrap; the first test keeps the
    // subtraction from wrapping. With 100 bytes, 4 bytes at 98 fail, as only 2 are left.
    [[nodiscard]] bool Has(std::uint64_t at, std::uint64_t count) const {
        return at <= data_.size() && count <= data_.size() - at;
    }
    // Font files are big-endian: the bytes 1 and 2 read as 258.
    [[nodiscard]] std::optional<std::uint32_t> U16(std::uint64_t at) const {
        if (!Has(at, 2)) return std::nullopt;
        return static_cast<std::uint32_t>(data_[at] << 8 | data_[at + 1]);
    }
    [[nodiscard]] std::optional<std::uint32_t> U32(std::uint64_t at) const {
        if (!Has(at, 4)) return std::nullopt;
        return static_cast<std::uint32_t>(data_[at]) << 24 | static_cast<std::uint32_t>(data_[at + 1]) << 16 |
               static_cast<std::uint32_t>(data_[at + 2]) << 8 | data_[at + 3];
    }
    // Unlike U16 and U32 this has no bounds test; the caller must have proved that the byte
    // exists.
    [[nodiscard]] std::uint8_t U8(std::uint64_t at) const { return data_[at]; }

private:
    std::span<const unsigned char> data_;
};

struct Table {
    std::uint64_t offset = 0, length = 0;
};

struct Font {
    Table cmap, head, hhea, hmtx, loca, glyf, maxp;
    std::uint32_t glyphCount = 0;
    bool longOffsets = false;
    std::vector<std::uint64_t> glyphStarts;  // glyphCount + 1 offsets into glyf
};

// Takes four letters plus the terminator and packs them in the byte order of U32, so a tag read
// from the file compares directly.
constexpr std::uint32_t Tag(const char (&name)[5]) {
    return static_cast<std::uint32_t>(name[0]) << 24 | static_cast<std::uint32_t>(name[1]) << 16 |
           static_cast<std::uint32_t>(name[2]) << 8 | static_cast<std::uint32_t>(name[3]);
}

std::string ReadDirectory(const Bytes& b, Font& f) {
    const auto version = b.U32(0);
    if (!version) return "it is shorter than a font's header";
    if (*version == Tag("ttcf")) return "it is a font collection";
    if (*version == Tag("OTTO")) return "its outlines are CFF, not TrueType";
    if (*version != 0x00010000u && *version != Tag("true")) return "it is not a TrueType font";
    const auto tables = b.U16(4);
    // The header takes 12 bytes and each record 16, so seven tables need 124. Passing this makes
    // the reads of the records below valid.
    if (!tables || !b.Has(12, 16ull * *tables)) return "its table directory runs past the end";
    struct Wanted {
        std::uint32_t tag;
        Table* table;
    } wanted[] = {{Tag("cmap"), &f.cmap}, {Tag("head"), &f.head}, {Tag("hhea"), &f.hhea}, {Tag("hmtx"), &f.hmtx},
                  {Tag("loca"), &f.loca}, {Tag("glyf"), &f.glyf}, {Tag("maxp"), &f.maxp}};
    std::uint32_t found = 0;
    for (std::uint32_t i = 0; i < *tables; ++i) {
        const std::uint64_t record = 12 + 16ull * i;
        const std::uint32_t tag = *b.U32(record);
        const std::uint64_t offset = *b.U32(record + 8), length = *b.U32(record + 12);
        for (Wanted& w : wanted) {
            if (w.tag != tag) continue;
            // Every range stored in the font has passed this, which lets later steps check only
            // against table lengths.
            if (!b.Has(offset, length)) return "a table lies outside the file";
            if (w.table->length == 0) ++found;
            *w.table = {offset, length};
        }
    }
    if (found != std::size(wanted)) return "it lacks one of the tables cmap, head, hhea, hmtx, loca, glyf and maxp";
    return {};
}

std::string ReadMetrics(const Bytes& b, Font& f) {
    // These lengths just cover the last fields read below or more: maxp up to byte 6 and hhea up
    // to byte 36.
    if (f.head.length < 54 || f.maxp.length < 6 || f.hhea.length < 36) return "a header table is too short";
    const std::uint32_t locFormat = *b.U16(f.head.offset + 50);
    if (locFormat > 1) return "its glyph index format is unknown";
    f.longOffsets = locFormat == 1;
    f.glyphCount = *b.U16(f.maxp.offset + 4);
    if (f.glyphCount == 0) return "it has no glyphs";
    const std::uint32_t metrics = *b.U16(f.hhea.offset + 34);
    if (metrics == 0 || metrics > f.glyphCount) return "its horizontal metrics count is wrong";
    // The first glyphs have 4-byte entries and the rest 2-byte ones: 100 glyphs with 10 full
    // metrics need 40 + 180 = 220 bytes.
    if (f.hmtx.length < 4ull * metrics + 2ull * (f.glyphCount - metrics)) return "its horizontal metrics are cut short";
    const std::uint64_t entry = f.longOffsets ? 4 : 2;
    // One entry more than there are glyphs, since a glyph ends where the next one starts.
    if (f.loca.length < entry * (f.glyphCount + 1ull)) return "its glyph index is cut short";
    f.glyphStarts.resize(f.glyphCount + 1ull);
    for (std::uint64_t i = 0; i <= f.glyphCount; ++i) {
        const std::uint64_t at = f.loca.offset + entry * i;
        // Short offsets are stored halved: 300 means byte 600.
        f.glyphStarts[i] = f.longOffsets ? *b.U32(at) : 2ull * *b.U16(at);
        // Rising offsets keep end - start in ReadOutlines from wrapping, and make the one test of
        // the last offset below hold for all of them.
        if (i > 0 && f.glyphStarts[i] < f.glyphStarts[i - 1]) return "its glyph index runs backwards";
    }
    if (f.glyphStarts.back() > f.glyf.length) return "a glyph lies outside the glyph table";
    return {};
}

// The codepoints the glyph atlas bakes.
constexpr std::uint32_t kFirstBaked = 32, kEndBaked = 256;

// Format 4, the one real fonts carry for the Latin range: its search fields must agree with the
// segment count (stb's binary search trusts them), and every glyph array read of the baked
// codepoints must lie in the subtable and name a glyph that exists.
bool SegmentMapFits(const Bytes& b, std::uint64_t at, std::uint64_t length, std::uint32_t glyphCount) {
    if (length < 14) return false;
    const std::uint32_t segX2 = *b.U16(at + 6), searchRange = *b.U16(at + 8), selector = *b.U16(at + 10),
                        rangeShift = *b.U16(at + 12);
    const std::uint32_t segments = segX2 / 2;
    // 14 bytes of header, 2 of padding and four 2-byte arrays: 3 segments need 40 bytes.
    if (segments == 0 || segX2 % 2 != 0 || 16 + 8ull * segments > length) return false;
    // Finds the largest power of two not above the segment count. For 5 segments that is 4 with
    // log 2, so the fields must read 8, 2 and 10 - 8 = 2.
    std::uint32_t power = 1, log = 0;
    while (power * 2 <= segments) {
        power *= 2;
        ++log;
    }
    if (searchRange != 2 * power || selector != log || rangeShift != segX2 - searchRange) return false;
    // The extra 2 skips the padding between the end codes and the start codes.
    const std::uint64_t ends = at + 14, starts = ends + segX2 + 2, deltas = starts + segX2, rangeOffsets = deltas + segX2;
    // Sorted segments: stb's binary search then finds the segment this scan checks.
    for (std::uint32_t s = 1; s < segments; ++s) {
        if (*b.U16(ends + 2ull * s) <= *b.U16(ends + 2ull * (s - 1))) return false;
    }
    for (std::uint32_t c = kFirstBaked; c < kEndBaked; ++c) {
        for (std::uint32_t s = 0; s < segments; ++s) {
            // The first segment ending at or after the codepoint is the only one that can hold it;
            // if it starts later, the codepoint is unmapped and needs no check.
            if (*b.U16(ends + 2ull * s) < c) continue;
            const std::uint32_t start = *b.U16(starts + 2ull * s);
            if (c < start) break;
            const std::uint32_t delta = *b.U16(deltas + 2ull * s), rangeOffset = *b.U16(rangeOffsets + 2ull * s);
            // The sum wraps at 65536, which is how a delta lowers a number: 65 + 65500 gives glyph
            // 29.
            std::uint32_t glyph = (c + delta) & 0xFFFF;
            if (rangeOffset != 0) {
                // The offset counts from the position of its own entry, not from the subtable. An
                // offset of 4 and a codepoint two past the start read 8 bytes after the entry.
                const std::uint64_t read = rangeOffsets + 2ull * s + rangeOffset + 2ull * (c - start);
                if (read < at || read + 2 > at + length) return false;
                glyph = *b.U16(read);
                // Zero means no glyph and must stay zero, so the delta is not added to it.
                if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
            }
            if (glyph >= glyphCount) return false;
            break;
        }
    }
    return true;
}

// Whether the subtable at `at` (with `room` bytes left in the table) maps the baked codepoints
// to glyphs that exist without a read past its end. Formats stb does not read are refused: it
// asserts on them.
bool SubtableFits(const Bytes& b, std::uint64_t at, std::uint64_t room, std::uint32_t glyphCount) {
    const auto format = b.U16(at);
    // Four bytes hold the format and, in formats 0 and 4, the length that follows it.
    if (!format || room < 4) return false;
    switch (*format) {
        case 0: {
            const std::uint32_t length = *b.U16(at + 2);
            // A 6-byte header and one byte for each of 256 codes: 262 bytes.
            if (length > room || length < 6 + kEndBaked) return false;
            for (std::uint32_t c = kFirstBaked; c < kEndBaked; ++c) {
                if (b.U8(at + 6 + c) >= glyphCount) return false;
            }
            return true;
        }
        case 4: {
            const std::uint64_t length = *b.U16(at + 2);
            return length <= room && SegmentMapFits(b, at, length, glyphCount);
        }
        case 6: {
            const auto first = b.U16(at + 6), count = b.U16(at + 8);
            if (!first || !count || room < 10 + 2ull * *count) return false;
            for (std::uint32_t i = 0; i < *count; ++i) {
                const std::uint32_t c = *first + i;
                // Only baked codepoints matter here: of a run of 10 from 250, those from 250 to
                // 255 are checked.
                if (c >= kFirstBaked && c < kEndBaked && *b.U16(at + 10 + 2ull * i) >= glyphCount) return false;
            }
            return true;
        }
        case 12:
        case 13: {
            const auto groups = b.U32(at + 12);
            if (!groups || room < 16 + 12ull * *groups) return false;
            for (std::uint32_t g = 0; g < *groups; ++g) {
                const std::uint64_t group = at + 16 + 12ull * g;
                const std::uint64_t first = *b.U32(group), last = *b.U32(group + 4), glyph = *b.U32(group + 8);
                if (last < first) return false;
                // Format 12 counts the glyph up along with the codepoint, format 13 gives the
                // whole group one glyph. In format 12, codepoints 32 to 126 from glyph 3 end at
                // glyph 97, so 98 glyphs are needed.
                const std::uint64_t highest = *format == 12 ? glyph + (last - first) : glyph;
                if (highest >= glyphCount) return false;
            }
            return true;
        }
        default: return false;
    }
}

// The subtables stb may choose (Unicode, or Windows Unicode BMP and full): each must fit.
std::string ReadCharacterMap(const Bytes& b, const Font& f) {
    if (f.cmap.length < 4) return "its character map is too short";
    const std::uint32_t count = *b.U16(f.cmap.offset + 2);
    if (4 + 8ull * count > f.cmap.length) return "its character map directory runs past the table";
    bool usable = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t record = f.cmap.offset + 4 + 8ull * i;
        const std::uint32_t platform = *b.U16(record), encoding = *b.U16(record + 2);
        if (!(platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))) continue;
        const std::uint64_t at = f.cmap.offset + *b.U32(record + 4);
        const std::uint64_t tableEnd = f.cmap.offset + f.cmap.length;
        // One bad candidate refuses the font even if another fits, because this check does not
        // know which one stb will pick.
        if (at >= tableEnd || !SubtableFits(b, at, tableEnd - at, f.glyphCount)) return "a character map is damaged";
        usable = true;
    }
    return usable ? std::string() : "it has no Unicode character map";
}

// A simple outline: contour ends, instructions, then flags and coordinates, all in its bytes.
bool SimpleOutlineFits(const Bytes& b, std::uint64_t at, std::uint64_t end, std::uint32_t contours) {
    // Skips the contour count and the bounding box, 10 bytes that ReadOutlines has already found
    // present.
    std::uint64_t p = at + 10;
    if (p + 2ull * contours + 2 > end) return false;
    std::uint32_t last = 0;
    for (std::uint32_t i = 0; i < contours; ++i) {
        const std::uint32_t e = *b.U16(p + 2ull * i);
        if (i > 0 && e < last) return false;
        last = e;
    }
    // Contour ends are indices of last points: ends of 3 and 7 make 8 points.
    const std::uint64_t points = contours == 0 ? 0 : last + 1ull;
    p += 2ull * contours;
    // Steps over the instruction length and the instructions. This may pass the end, which the
    // tests in the loop and at the return catch.
    p += 2 + *b.U16(p);
    std::uint64_t xBytes = 0, yBytes = 0;
    for (std::uint64_t point = 0; point < points;) {
        if (p >= end) return false;
        const std::uint8_t flags = b.U8(p++);
        std::uint64_t repeat = 1;
        // The next byte says how many further points share these flags: a 3 there makes 4 points
        // in all.
        if (flags & 8) {
            if (p >= end) return false;
            repeat += b.U8(p++);
        }
        // A coordinate takes one byte if its short flag is set, none if it repeats the previous
        // value, and two otherwise. Flags of 10 with a repeat byte of 3 thus need 4 bytes for x
        // and 8 for y.
        const std::uint64_t x = flags & 2 ? 1 : (flags & 16 ? 0 : 2);
        const std::uint64_t y = flags & 4 ? 1 : (flags & 32 ? 0 : 2);
        xBytes += x * repeat;
        yBytes += y * repeat;
        point += repeat;
    }
    return p + xBytes + yBytes <= end;
}

// A composite outline: its parts must fit and name glyphs that exist.
bool CompositeFits(const Bytes& b, std::uint64_t at, std::uint64_t end, std::uint32_t glyphCount,
                   std::vector<std::uint32_t>& parts) {
    std::uint64_t p = at + 10;
    for (;;) {
        if (p + 4 > end) return false;
        const std::uint32_t flags = *b.U16(p), glyph = *b.U16(p + 2);
        // stb reads the part's index as signed, and places parts by offsets only.
        if (glyph >= glyphCount || glyph >= 0x8000 || !(flags & 2)) return false;
        parts.push_back(glyph);
        // The flags decide the record's size: 4 bytes of flags and index, 4 or 2 of offsets, then
        // 2, 4 or 8 of scale. Flag 32 says another part follows, so flags of 35 mean an 8-byte
        // record with more to come.
        p += 4 + (flags & 1 ? 4 : 2);
        if (flags & 8) p += 2;
        else if (flags & 64) p += 4;
        else if (flags & 128) p += 8;
        if (p > end) return false;
        if (!(flags & 32)) return true;
    }
}

std::string ReadOutlines(const Bytes& b, const Font& f) {
    std::vector<std::vector<std::uint32_t>> parts(f.glyphCount);
    for (std::uint32_t g = 0; g < f.glyphCount; ++g) {
        const std::uint64_t start = f.glyf.offset + f.glyphStarts[g], end = f.glyf.offset + f.glyphStarts[g + 1];
        // A glyph with no bytes is valid; a space has nothing to draw.
        if (start == end) continue;
        if (end - start < 10) return "a glyph outline is cut short";
        // Read as signed because a negative count marks a composite glyph.
        const auto contours = static_cast<std::int16_t>(*b.U16(start));
        const bool fits = contours >= 0 ? SimpleOutlineFits(b, start, end, static_cast<std::uint32_t>(contours))
                                        : CompositeFits(b, start, end, f.glyphCount, parts[g]);
        if (!fits) return "glyph " + std::to_string(g) + "'s outline is damaged";
    }
    // stb follows composite parts by recursion: a cycle, or a chain deeper than fonts use, is damage.
    constexpr int kDeepest = 8;
    std::vector<int> depth(f.glyphCount, -1);  // -1 unknown, -2 being followed
    std::vector<std::pair<std::uint32_t, std::size_t>> path;
    for (std::uint32_t root = 0; root < f.glyphCount; ++root) {
        if (depth[root] >= 0) continue;
        path.push_back({root, 0});
        depth[root] = -2;
        // A depth-first walk with its own stack, so a hostile chain cannot exhaust the call stack.
        // Each entry remembers its next part, and a glyph gets its depth once all its parts have
        // theirs.
        while (!path.empty()) {
            // These are references into path, which push_back may move, so they must not be used
            // after it; the loop fetches them again.
            auto& [glyph, next] = path.back();
            if (next < parts[glyph].size()) {
                const std::uint32_t part = parts[glyph][next++];
                // A part marked -2 is still on the path, so reaching it again closes a cycle.
                if (depth[part] == -2 || path.size() > kDeepest) return "a composite glyph refers to itself";
                if (depth[part] == -1) {
                    depth[part] = -2;
                    path.push_back({part, 0});
                }
                continue;
            }
            // A glyph without parts has depth 0; if A uses B and B uses C, then C is 0, B is 1 and
            // A is 2.
            int deepest = 0;
            for (std::uint32_t part : parts[glyph]) deepest = std::max(deepest, depth[part] + 1);
            // Parts measured from an earlier root are not walked again, so the path length alone
            // would miss a deep chain running through them.
            if (deepest > kDeepest) return "a composite glyph refers to itself";
            depth[glyph] = deepest;
            path.pop_back();
        }
    }
    return {};
}

}  // namespace

std::string FontProblem(std::span<const unsigned char> font) {
    const Bytes b(font);
    Font f;
    // Only these two steps fill in the font, so they share a signature; the two below take it as
    // const.
    for (auto step : {ReadDirectory, ReadMetrics}) {
        if (std::string problem = step(b, f); !problem.empty()) return problem;
    }
    if (std::string problem = ReadCharacterMap(b, f); !problem.empty()) return problem;
    return ReadOutlines(b, f);
}

}  // namespace engine
