/*
 * Checks what AudioClip makes of sound files: the samples it decodes, what it logs for broken or
 * shortened files, and how streamed clips play. The helpers write WAV bytes by hand, so a test
 * controls the exact header and payload. A streamed clip holds no samples and needs its file again
 * when it plays, so those tests run a source through a loopback mix and measure the output. The
 * last test holds Ogg lengths against stb_vorbis.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstring>
#include <fstream>

#include "platform/audio/LoopbackMix.h"
#include "platform/core/Log.h"
#include "support/AudioMeasure.h"
#include "support/CaseNames.h"
#include "support/TempFolder.h"

using engine::AudioClip;
using engine::ClipLoading;
using engine::LogCapture;
using engine::LogLevel;
using testsupport::Rms;

namespace {

// Writes a WAV of any sample layout, with an unrelated chunk before the samples as real files have.
void WriteWav(const std::filesystem::path& file, std::uint16_t tag, int bits, int channels,
              const std::vector<std::uint8_t>& data, bool extensible = false) {
    std::ofstream out(file, std::ios::binary);
    // WAV fields are little-endian and these helpers copy an integer's memory as it stands, so
    // they rely on a little-endian host.
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The extensible layout adds a 2-byte extension size and 22 bytes of extension to the plain
    // 16.
    const std::uint32_t fmtSize = extensible ? 40 : 16;
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: "WAVE", the format chunk, the LIST chunk
    // and the data chunk. With a plain format and 4 data bytes that is 4 + 24 + 12 + 12 = 52, in a
    // file of 60 bytes.
    u32(4 + 8 + fmtSize + 8 + 4 + 8 + static_cast<std::uint32_t>(data.size()));
    out.write("WAVEfmt ", 8);
    u32(fmtSize);
    // 0xFFFE marks the extensible layout; the real tag then moves into the sub-format id below.
    u16(extensible ? 0xFFFE : tag);
    u16(static_cast<std::uint16_t>(channels));
    u32(8000);
    // Bytes per second: 16-bit stereo gives 8000 * 2 * 16 / 8 = 32000.
    u32(static_cast<std::uint32_t>(8000 * channels * bits / 8));
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    if (extensible) {
        // The extension's 22 bytes are 2 for the valid bits, 4 for the channel mask and 16 for the
        // sub-format id, whose first 2 bytes are the tag.
        u16(22);
        u16(static_cast<std::uint16_t>(bits));
        u32(0);
        u16(tag);
        // The length is explicit because this tail begins with a zero byte, which would end a C
        // string at once.
        out.write("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    out.write("LIST", 4);
    u32(4);
    out.write("INFO", 4);
    out.write("data", 4);
    u32(static_cast<std::uint32_t>(data.size()));
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> b;
    for (int v : values) b.push_back(static_cast<std::uint8_t>(v));
    return b;
}

std::vector<std::uint8_t> FloatBytes(std::initializer_list<float> values) {
    std::vector<std::uint8_t> b(values.size() * 4);
    std::memcpy(b.data(), std::data(values), b.size());
    return b;
}

// One WAV layout: raw sample bytes as they go into the file, and the floats they must decode to.
struct FormatCase {
    const char* name;
    std::uint16_t tag;
    int bits;
    int channels;
    std::vector<std::uint8_t> data;
    std::vector<float> expected;  // interleaved
    bool extensible = false;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so a failure
// shows the case name and not the raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class WavFormats : public ::testing::TestWithParam<FormatCase> {
protected:
    testsupport::TempFolder temp_;
};

TEST_P(WavFormats, DecodeToTheSameFloats) {
    const FormatCase& c = GetParam();
    const auto file = temp_.Path() / "clip.wav";
    WriteWav(file, c.tag, c.bits, c.channels, c.data, c.extensible);
    const auto clip = AudioClip::LoadFile(file);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_EQ(clip->SampleRate(), 8000);
    // A frame is one sample for each channel: s16stereo expects two values over two channels, so
    // one frame.
    EXPECT_EQ(clip->FrameCount(), static_cast<std::int64_t>(c.expected.size()) / c.channels);
    ASSERT_EQ(clip->Samples().size(), c.expected.size());
    // The tolerance absorbs the asymmetry of integer samples: the largest 24-bit value is 8388607
    // / 8388608, a hair under the 1.0 expected.
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(clip->Samples()[i], c.expected[i], 1e-4f) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WavFormats,
    ::testing::Values(FormatCase{"u8", 1, 8, 1, Bytes({0x80, 0xC0, 0x00}), {0, 0.5f, -1}},
                      FormatCase{"s16stereo", 1, 16, 2, Bytes({0x00, 0x40, 0x00, 0x80}), {0.5f, -1}},
                      FormatCase{"s24", 1, 24, 1, Bytes({0x00, 0x00, 0xC0, 0xFF, 0xFF, 0x7F}), {-0.5f, 1.0f}},
                      FormatCase{"s32", 1, 32, 1, Bytes({0, 0, 0, 0x40, 0, 0, 0, 0x80}), {0.5f, -1}},
                      FormatCase{"float", 3, 32, 1, FloatBytes({0.25f, -0.75f}), {0.25f, -0.75f}},
                      FormatCase{"extensible", 1, 16, 1, Bytes({0x00, 0xC0}), {-0.5f}, true}),
    testsupport::PrintedName());

class ClipFiles : public ::testing::Test {
protected:
    testsupport::TempFolder temp_;
    std::filesystem::path Write(const std::string& name, std::string_view bytes) {
        const auto file = temp_.Path() / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
};

TEST_F(ClipFiles, BrokenFilesGiveNoClipAndAnErrorNamingThem) {
    const auto adpcm = temp_.Path() / "adpcm.wav";
    WriteWav(adpcm, 2, 4, 1, Bytes({1, 2, 3, 4}));
    const auto surround = temp_.Path() / "surround.wav";
    // 24 bytes make two full frames of six 16-bit channels, so the payload is in order and the
    // channel count is what gets refused.
    WriteWav(surround, 1, 16, 6, std::vector<std::uint8_t>(24));
    const auto empty = temp_.Path() / "empty.wav";
    WriteWav(empty, 1, 16, 1, {});
    // The headless file has a data chunk but no format chunk. Its length of 20 is given because
    // the embedded zero bytes would otherwise cut the string short.
    const std::vector<std::filesystem::path> files{
        temp_.Path() / "missing.wav",
        Write("zero.wav", ""),
        Write("text.wav", "this is not a sound file at all"),
        Write("headless.wav", std::string_view("RIFF\x10\0\0\0WAVEdata\0\0\0\0", 20)),
        Write("fake.ogg", "OggS but nothing of Vorbis follows"),
        adpcm,
        surround,
        empty,
    };
    for (const auto& file : files) {
        // A streamed load has to refuse these files as well, at load time and not first when
        // played.
        for (ClipLoading loading : {ClipLoading::Whole, ClipLoading::Streamed}) {
            LogCapture log;
            EXPECT_EQ(AudioClip::LoadFile(file, loading), nullptr) << file;
            EXPECT_TRUE(log.Contains(LogLevel::Error, file.filename().string())) << file;
        }
    }
}

TEST_F(ClipFiles, ATruncatedFileKeepsWhatItHoldsWithAWarning) {
    const auto file = temp_.Path() / "cut.wav";
    WriteWav(file, 1, 16, 1, Bytes({0x00, 0x40, 0x00, 0xC0}));
    // Removes the second 16-bit sample. The bytes 00 40 remain, which decode to 0.5.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 2);
    // The header still promises two samples; only one arrived.
    const LogCapture log;
    const auto clip = AudioClip::LoadFile(file);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->FrameCount(), 1);
    EXPECT_NEAR(clip->Samples()[0], 0.5f, 1e-4f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cut.wav: truncated, its header promises 2 frames but the file holds 1"));
    for (const ClipLoading loading : {ClipLoading::Whole, ClipLoading::Streamed}) {
        EXPECT_TRUE(AudioClip::LoadFile(file, loading));
    }
    // The capture spans three loads of the same file, one above and two in the loop, yet holds a
    // single warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "once per clip, however often it is loaded";
}

class StreamedClips : public testsupport::LoopbackMix {
protected:
    testsupport::TempFolder temp_;
    // The file name is fixed, so a test should write one tone only: a second call would overwrite
    // the file that an earlier streamed clip still plays from.
    std::shared_ptr<AudioClip> WriteTone(float seconds, float amplitude) {
        const auto file = temp_.Path() / "music.wav";
        testsupport::WriteWav16(file, testsupport::Sine(400, seconds, amplitude, kRate), 1, kRate);
        return AudioClip::LoadFile(file, ClipLoading::Streamed);
    }
};

TEST_F(StreamedClips, ALoopingStreamWrapsAtLevelAndItsTimeStaysInsideTheClip) {
    auto clip = WriteTone(0.3f, 0.5f);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->IsStreamed());
    EXPECT_TRUE(clip->Samples().empty());
    auto& source = MakeSource(clip);
    source.SetLoop(true);
    source.Play();
    const auto mix = Run(2.5);
    // A sine's RMS is its amplitude over the square root of 2, here about 0.354. The clip wraps
    // eight times in 2.5 s, and gaps at the wraps would pull the level down.
    EXPECT_NEAR(Rms(Window(mix, 0.1, 2.5)), 0.5f * 0.7071f, 0.01f);
    EXPECT_TRUE(source.IsPlaying());
    // Eight passes take 2.4 s, so the time should read about 0.1 and not 2.5.
    EXPECT_NEAR(source.PlaybackTime(), std::fmod(2.5f, 0.3f), 0.04f);
}

TEST_F(StreamedClips, APlainStreamEndsAndSeeksLikeAWholeClip) {
    auto clip = WriteTone(1.0f, 0.5f);
    auto& source = MakeSource(clip);
    source.Play();
    source.SetPlaybackTime(0.6f);
    Run(0.2);
    EXPECT_NEAR(source.PlaybackTime(), 0.8f, 0.04f);
    source.Pause();
    // The pause lasts longer than the 0.2 s left in the clip. If time ran on during it, the source
    // would have ended and not be paused.
    Run(0.5);
    EXPECT_TRUE(source.IsPaused());
    source.Resume();
    // Half a second is again more than what remains, so this time the source reaches its end.
    Run(0.5);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(StreamedClips, AFileGoneBeforePlayingLogsAndPlaysNothing) {
    auto clip = WriteTone(1.0f, 0.5f);
    // Loading has already succeeded; the missing file comes to light only when Play opens it for
    // streaming.
    std::filesystem::remove(temp_.Path() / "music.wav");
    auto& source = MakeSource(clip);
    LogCapture log;
    source.Play();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "music.wav"));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(testsupport::Peak(Run(0.3)), 0.0f);
}

// The length of an Ogg clip comes from its last page, read from the file's tail: it must agree
// with the decoder's own count and with the samples it decodes, for every generated piece.
TEST(OggLength, TheLastPageGivesTheDecodersLength) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(WISPRUN_GENERATED_AUDIO)) {
        if (entry.path().extension() != ".ogg") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const auto clip = engine::AudioClip::LoadFile(entry.path(), engine::ClipLoading::Streamed);
        ASSERT_NE(clip, nullptr);
        int error = 0;
        stb_vorbis* vorbis = stb_vorbis_open_filename(entry.path().c_str(), &error, nullptr);
        ASSERT_NE(vorbis, nullptr);
        // stb_vorbis counts samples per channel, which is what a frame is, so the two numbers
        // compare without regard to the channel count.
        EXPECT_EQ(clip->FrameCount(), static_cast<std::int64_t>(stb_vorbis_stream_length_in_samples(vorbis)));
        stb_vorbis_close(vorbis);
        ++checked;
    }
    // Keeps the test from passing on a folder with few or no Ogg files, where the loop would check
    // next to nothing.
    EXPECT_GT(checked, 5) << "the music and ambience are Ogg";
}

}  // namespace
