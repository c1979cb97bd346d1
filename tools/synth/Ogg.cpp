/*
 * Encodes interleaved samples as Vorbis and writes them to a file as Ogg pages. The three header
 * packets go out first, then the samples are fed in chunks; each chunk may complete blocks, blocks
 * become packets, and packets collect into pages that are written once full. An Encoder on the
 * stack holds the library state for the whole run and frees it on each way out.
 */
#include "Ogg.h"

#include <algorithm>
#include <fstream>
#include <vorbis/vorbisenc.h>

namespace synth {

namespace {

// The encoder's state, released however the writing ends.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp, block and stream are initialised too; until then the destructor may clear only
    // what the constructor set up.
    bool ready = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (ready) {
            // Cleared in reverse order of set-up, since the block refers to dsp and dsp refers to
            // info.
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void WritePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

bool WriteOgg(const std::filesystem::path& file, const std::vector<float>& interleaved, int channels, int rate, float quality) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    Encoder e;
    // Refused settings end here, with the file already created but empty.
    if (vorbis_encode_init_vbr(&e.info, channels, rate, quality) != 0) return false;
    vorbis_comment_add_tag(&e.comment, "ENCODER", "wisprun_synth");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, 1);  // one stream per file: any serial number will do
    e.ready = true;

    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    // A flush forces out pages that are not yet full, so the audio starts on a page of its own, as
    // Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0) WritePage(out, page);

    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    constexpr std::size_t kChunk = 4096;
    bool ended = false;
    for (std::size_t from = 0; !ended;) {
        // For 10000 frames the counts are 4096, 4096, 1808 and then 0, and that 0 is what signals
        // the end.
        const std::size_t count = std::min(kChunk, frames - from);
        if (count == 0) {
            vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
        } else {
            float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c) buffer[c][i] = interleaved[(from + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            }
            vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
            from += count;
        }
        // The encoder holds samples back until a block is complete, so one chunk can yield no
        // block or several.
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page) != 0) {
                    WritePage(out, page);
                    if (ogg_page_eos(&page) != 0) ended = true;
                }
            }
        }
        // Stops the loop even if no page marked as the last came out above; the flush below writes
        // what is left.
        if (count == 0) ended = true;
    }
    while (ogg_stream_flush(&e.stream, &page) != 0) WritePage(out, page);
    return static_cast<bool>(out);
}

}  // namespace synth
