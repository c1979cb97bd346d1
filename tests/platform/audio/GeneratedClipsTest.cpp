#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "platform/audio/AudioClip.h"
#include "support/AudioMeasure.h"

using engine::AudioClip;

namespace {

const std::filesystem::path kFolder = WISPRUN_GENERATED_AUDIO;

std::vector<std::filesystem::path> GeneratedClips() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder)) {
        if (entry.path().extension() == ".wav") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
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
                // The wrap must be no larger a step than the clip's own steps around it.
                float steps = 0;
                for (std::size_t i = 1; i < s.size(); ++i) steps = std::max(steps, std::fabs(s[i] - s[i - 1]));
                EXPECT_LE(std::fabs(s.front() - s.back()), steps + 1e-3f) << "click at the loop point";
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

}  // namespace
