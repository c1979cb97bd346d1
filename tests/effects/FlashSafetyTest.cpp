#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "effects/PostProcessingController.h"
#include "platform/render/EffectSettings.h"
#include "platform/render/FlashMeter.h"
#include "platform/render/RenderScene.h"
#include "platform/runtime/Time.h"

namespace {

using engine::Ease;

// The times of the flashes in a luminance trace: a rise of more than 10 % of full scale from
// the lowest point since the last flash, then a fall of as much.
std::vector<double> Flashes(const std::vector<std::pair<double, float>>& trace) {
    constexpr float kStep = 0.1f;
    std::vector<double> flashes;
    float low = trace.empty() ? 0 : trace.front().second, high = low;
    double highAt = 0;
    bool rising = false;
    for (const auto& [t, l] : trace) {
        if (!rising) {
            low = std::min(low, l);
            if (l > low + kStep) rising = true, high = l, highAt = t;
        } else if (l > high) {
            high = l, highAt = t;
        } else if (l < high - kStep) {
            flashes.push_back(highAt);
            rising = false, low = l;
        }
    }
    return flashes;
}

// The most flashes in any one second.
int MostInASecond(const std::vector<double>& flashes) {
    int most = 0;
    for (std::size_t i = 0; i < flashes.size(); ++i) {
        const auto end = std::upper_bound(flashes.begin(), flashes.end(), flashes[i] + 1.0);
        most = std::max(most, static_cast<int>(end - (flashes.begin() + static_cast<long>(i))));
    }
    return most;
}

class FlashSafety : public rendertest::RenderScene {
protected:
    static constexpr int kFrames = 240;

    // A harsh run of exposure flashes, drawn for four seconds with the flash log open: quick
    // flashes five times a second, a strobing curve there and back, then the inverted world's
    // opening flash.
    std::vector<std::pair<double, float>> HarshSequence() {
        auto& o = engine::SceneObject::Create("Post Processing");
        o.Attach<engine::PostProcessVolume>().profile = engine::PostProfile::WithEveryEffect();
        auto& effects = o.Attach<PostProcessingController>();
        const auto log = std::filesystem::path(testing::TempDir()) /
                         ("wisprun-flash-" + std::to_string(::getpid()) + ".log");
        EXPECT_TRUE(engine::FlashMeter::OpenLog(log));
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame < 90 && frame % 12 == 0) effects.SimpleExposure(0.08f);
            if (frame == 100) effects.Exposure(0.5f, 8, Ease::Flash, true, true, {}, {});
            if (frame == 170) effects.Exposure(1, 10, Ease::ExponentialIn, true, true, {}, {});
            engine::Engine::RunFrame();
            engine::Renderer::Draw();
        }
        engine::FlashMeter::CloseLog();
        std::vector<std::pair<double, float>> trace;
        std::ifstream in(log);
        long long frame = 0;
        float luminance = 0;
        while (in >> frame >> luminance) trace.emplace_back(static_cast<double>(frame) * engine::Time::kFrameSeconds, luminance);
        EXPECT_EQ(trace.size(), static_cast<std::size_t>(kFrames));
        std::filesystem::remove(log);
        return trace;
    }
};

TEST_F(FlashSafety, ReducedFlashingShowsNoMoreThanThreeFlashesASecond) {
    engine::EffectSettings::Change({.reduceFlashing = true});
    const auto flashes = Flashes(HarshSequence());
    EXPECT_GE(flashes.size(), 1u);  // the effects still show
    EXPECT_LE(MostInASecond(flashes), 3) << testing::PrintToString(flashes);
}

TEST_F(FlashSafety, WithoutTheSettingTheSameSequenceStrobes) {
    const auto flashes = Flashes(HarshSequence());
    EXPECT_GT(MostInASecond(flashes), 3) << testing::PrintToString(flashes);
}

}  // namespace
