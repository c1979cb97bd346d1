#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "MusicAnalysis.h"
#include "platform/audio/AudioClip.h"
#include "support/AudioMeasure.h"

using engine::AudioClip;

namespace {

const std::filesystem::path kFolder = WISPRUN_GENERATED_AUDIO;
const std::filesystem::path kRecipes = WISPRUN_SOUND_RECIPES;
constexpr int kRate = 48000;

std::vector<std::filesystem::path> GeneratedClips(std::string_view prefix = "") {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder)) {
        const auto& path = entry.path();
        if ((path.extension() == ".wav" || path.extension() == ".ogg") && path.stem().string().starts_with(prefix)) {
            files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The clip names one recipe file makes.
std::vector<std::string> ClipsOfRecipe(const char* family) {
    std::ifstream in(kRecipes / (std::string(family) + ".json"));
    const auto recipe = nlohmann::json::parse(in, nullptr, true, true);
    std::vector<std::string> names;
    for (const auto& [name, clip] : recipe.at("clips").items()) names.push_back(name);
    return names;
}

float Db(float amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9f)); }

// The music pieces, decoded once for the tests that study them.
const std::map<std::string, std::shared_ptr<AudioClip>>& MusicPieces() {
    static const auto pieces = [] {
        std::map<std::string, std::shared_ptr<AudioClip>> loaded;
        for (const auto& file : GeneratedClips("music_")) loaded[file.stem().string()] = AudioClip::LoadFile(file);
        return loaded;
    }();
    return pieces;
}

bool IsLoop(const std::filesystem::path& file) { return file.stem().string().ends_with("_loop"); }

std::vector<float> Channel(const AudioClip& clip, int channel) {
    std::vector<float> out;
    for (std::size_t i = static_cast<std::size_t>(channel); i < clip.Samples().size(); i += static_cast<std::size_t>(clip.Channels())) {
        out.push_back(clip.Samples()[i]);
    }
    return out;
}

TEST(GeneratedClips, EveryNamedSoundIsThere) {
    std::set<std::string> present;
    for (const auto& file : GeneratedClips()) present.insert(file.stem().string());
    std::vector<std::string> wanted{"landing", "key_pickup", "exit_open", "stage_clear", "checkpoint",
                                    "slowmotion_intro", "slowmotion_loop", "slowmotion_outro", "feather_loop", "switch",
                                    "ice_melt", "ice_freeze", "portal", "dash", "map_rotation", "highlight", "click",
                                    "click1", "click2", "melodyUp", "fade_whoosh_delay"};
    for (const char* surface : {"untagged", "grass", "water", "snow", "metal", "hard_metal", "ice", "brick"}) {
        wanted.push_back(std::string("footstep_") + surface);
        wanted.push_back(std::string("jump_") + surface);
    }
    for (const char* part : {"title", "chapter1", "chapter2", "chapter3", "chapter4"}) {
        wanted.push_back(std::string("music_") + part + "_loop");
        wanted.push_back(std::string("ambience_") + part + "_loop");
    }
    for (const char* part : {"inverted", "cutscene", "ending"}) wanted.push_back(std::string("music_") + part + "_loop");
    for (const auto& name : wanted) EXPECT_TRUE(present.contains(name)) << name;
}

// No clipping, a level in the shared range, and no click where the clip starts, stops or wraps.
TEST(GeneratedClips, AreCleanAtTheirEndsAndLevelled) {
    const auto files = GeneratedClips();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const auto clip = AudioClip::LoadFile(file);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->SampleRate(), 48000);
        const auto& all = clip->Samples();
        EXPECT_LT(testsupport::Peak(all), 0.95f) << "clipping";
        const float rmsDb = 20 * std::log10(std::max(testsupport::Rms(all), 1e-9f));
        EXPECT_GT(rmsDb, -34.0f) << "too quiet beside the others";
        EXPECT_LT(rmsDb, -14.0f) << "too loud beside the others";

        for (int c = 0; c < clip->Channels(); ++c) {
            const auto s = Channel(*clip, c);
            ASSERT_GT(s.size(), 480u);
            if (IsLoop(file)) {
                // The wrap must be no larger a step than the clip's own steps on either side of it.
                float steps = 0;
                for (std::size_t i = 1; i < 240; ++i) {
                    steps = std::max({steps, std::fabs(s[i] - s[i - 1]), std::fabs(s[s.size() - i] - s[s.size() - i - 1])});
                }
                EXPECT_LE(std::fabs(s.front() - s.back()), 1.5f * steps + 2e-4f) << "click at the loop point";
                double near = 0;
                for (std::size_t i = 0; i < 480; ++i) near += s[i] * s[i] + s[s.size() - 1 - i] * s[s.size() - 1 - i];
                EXPECT_GT(near, 0.0) << "a loop that fades to silence is not a loop";
            } else {
                EXPECT_LT(std::fabs(s.front()), 2e-3f) << "click at the start";
                EXPECT_LT(std::fabs(s.back()), 2e-3f) << "click at the end";
            }
        }
    }
}

// Every piece plays at one loudness, so a change of scene never jumps in level.
TEST(GeneratedClips, MusicPiecesShareOneLoudness) {
    ASSERT_GE(MusicPieces().size(), 8u);
    float quietest = 0, loudest = -200;
    for (const auto& [name, clip] : MusicPieces()) {
        ASSERT_TRUE(clip) << name;
        const float rms = Db(testsupport::Rms(clip->Samples()));
        quietest = std::min(quietest, rms);
        loudest = std::max(loudest, rms);
    }
    EXPECT_LE(loudest - quietest, 2.0f);
}

// An effect's peak stands at least 6 dB over the loudest music, so effects are heard over it.
TEST(GeneratedClips, EffectsPeakAboveTheMusic) {
    float music = -200;
    for (const auto& [name, clip] : MusicPieces()) music = std::max(music, Db(testsupport::Rms(clip->Samples())));
    ASSERT_GT(music, -100.0f);
    for (const char* family : {"objects", "footsteps", "interface"}) {
        for (const auto& name : ClipsOfRecipe(family)) {
            const auto clip = AudioClip::LoadFile(kFolder / (name + ".wav"));
            ASSERT_TRUE(clip) << name;
            EXPECT_GE(Db(testsupport::Peak(clip->Samples())), music + 6) << name;
        }
    }
}

// Heard from its start, no loop comes back to that stretch sooner than it promises: a minute for
// music, half a minute for an ambience bed. A piece that is too short repeats at its own length.
TEST(GeneratedClips, LoopsRunLongBeforeRepeating) {
    constexpr int kFactor = 8;  // analysed at 6 kHz
    constexpr std::size_t kRateHere = kRate / kFactor;
    const struct {
        const char* prefix;
        std::size_t seconds;
    } kinds[] = {{"music_", 60}, {"ambience_", 30}};
    for (const auto& kind : kinds) {
        const auto files = GeneratedClips(kind.prefix);
        ASSERT_FALSE(files.empty()) << kind.prefix;
        for (const auto& file : files) {
            SCOPED_TRACE(file.filename().string());
            const auto clip = AudioClip::LoadFile(file);
            ASSERT_TRUE(clip);
            const auto mono = musicanalysis::MonoDecimated(clip->Samples(), clip->Channels(), kFactor);
            const auto repeat = musicanalysis::ClosestRepeat(mono, 0, 4 * kRateHere, kRateHere, kind.seconds * kRateHere);
            // Uncorrelated stretches give about 2; a repeat note for note gives nearly 0.
            EXPECT_GT(repeat.residual, 0.25) << "repeats " << static_cast<double>(repeat.lag) / kRateHere << " s on";
        }
    }
}

// In key, and moving: the pitch classes of a piece fit one scale, and its harmony changes.
TEST(GeneratedClips, MusicKeepsToItsKeyAndChangesChords) {
    constexpr int kFactor = 4;
    constexpr std::size_t kWindow = 1 << 15;  // 2.7 s at 12 kHz
    for (const auto& [name, clip] : MusicPieces()) {
        SCOPED_TRACE(name);
        const auto mono = musicanalysis::MonoDecimated(clip->Samples(), clip->Channels(), kFactor);
        std::vector<std::array<double, 12>> windows;
        std::array<double, 12> whole{};
        for (std::size_t at = 0; at + kWindow <= mono.size(); at += kWindow) {
            windows.push_back(musicanalysis::Chroma(std::span(mono).subspan(at, kWindow), kRate / kFactor));
            for (std::size_t c = 0; c < 12; ++c) whole[c] += windows.back()[c];
        }
        int changes = 0;
        for (std::size_t w = 1; w < windows.size(); ++w) changes += musicanalysis::Similarity(windows[w - 1], windows[w]) < 0.9;
        EXPECT_GT(musicanalysis::DiatonicShare(whole), 0.8);
        EXPECT_GE(changes, static_cast<int>(windows.size() / 3));
    }
}

}  // namespace
