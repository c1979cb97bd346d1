/*
 * Plays tones and noise through the engine without a sound card and hands tests the resulting
 * samples. Each test opens the loopback device in SetUp and resets the engine in TearDown; between
 * them a test builds a source, starts it, collects its sound with Run and measures a stretch cut
 * out by Window.
 */
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSource.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "support/AudioMeasure.h"

namespace testsupport {

// The engine on a mono 48 kHz float loopback device; frames run at the fixed 1/60 s clock.
class LoopbackMix : public ::testing::Test {
protected:
    static constexpr int kRate = 48000;

    void SetUp() override {
        ASSERT_EQ(engine::AudioDevice::Open({.useSystemDevice = false, .loopbackSampleRate = kRate, .loopbackChannels = 1}),
                  engine::AudioOutput::Loopback);
    }
    void TearDown() override { engine::Engine::Reset(); }

    // Runs frames for about `seconds` and returns what the device mixed meanwhile.
    static std::vector<float> Run(double seconds) {
        std::vector<float> mixed;
        // Rounds to the nearest whole frame: 0.5 s gives 30 frames, 0.7 s gives 42.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine::Engine::RunFrame();
            const std::span<const float> mix = engine::AudioDevice::LastMix();
            // Copied out after each frame, because LastMix is asked anew for the next one.
            mixed.insert(mixed.end(), mix.begin(), mix.end());
        }
        return mixed;
    }

    // Times count from the start of `s`, so 0.1 to 0.5 covers samples 4800 to 24000. Both ends are
    // clamped to the size, but `from` must not exceed `to`, or the unsigned length wraps. The span
    // is valid only while `s` lives.
    static std::span<const float> Window(const std::vector<float>& s, double from, double to) {
        const auto a = std::min(s.size(), static_cast<std::size_t>(from * kRate));
        const auto b = std::min(s.size(), static_cast<std::size_t>(to * kRate));
        return {s.data() + a, b - a};
    }

    static std::shared_ptr<engine::AudioClip> Tone(float hertz, float seconds, float amplitude = 1) {
        return engine::AudioClip::FromSamples("tone", Sine(hertz, seconds, amplitude, kRate), 1, kRate);
    }

    static engine::SoundSource& MakeSource(std::shared_ptr<engine::AudioClip> clip = nullptr) {
        auto& source = engine::SceneObject::Create("source").Attach<engine::SoundSource>();
        source.SetClip(std::move(clip));
        return source;
    }
};

}  // namespace testsupport
