#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundMixer.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/ReverbZone.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "support/HeapCounter.h"

// The report shows what a steady frame allocates: it must be nothing.

namespace {

std::vector<float> Tone(float hertz, float seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * 48000));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.1f * std::sin(6.2831853f * hertz * static_cast<float>(i) / 48000);
    return s;
}

// The file a streamed clip reads from: 16-bit PCM, two seconds.
std::filesystem::path WriteMusic() {
    const auto file = std::filesystem::temp_directory_path() / "wisprun-bench-music.wav";
    const auto samples = Tone(220, 2);
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + static_cast<std::uint32_t>(samples.size() * 2));
    out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(48000), u32(96000), u16(2), u16(16);
    out.write("data", 4);
    u32(static_cast<std::uint32_t>(samples.size() * 2));
    for (float v : samples) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767)));
    return file;
}

// A frame of play: 8 looping effects in a reverb zone, a streamed music loop, on the loopback
// device (argument 0) or on the null mixer of muted and headless games (argument 1).
void AudioFrame(benchmark::State& state) {
    using namespace engine;
    Engine::Reset();
    AudioDevice::Open({.useSystemDevice = false, .nullMixer = state.range(0) == 1});
    auto mixer = SoundMixer::CreateDefault();
    SceneObject::Create("zone").Attach<ReverbZone>().SetPreset(ReverbPreset::Cave);
    auto effect = AudioClip::FromSamples("tone", Tone(440, 0.5f), 1, 48000);
    for (int i = 0; i < 8; ++i) {
        auto& source = SceneObject::Create("effect").Attach<SoundSource>();
        source.SetClip(effect);
        source.SetLoop(true);
        source.SetPositionalMix(1);
        source.SetOutputGroup(mixer->Effects());
        source.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        source.Play();
    }
    auto& music = SceneObject::Create("music").Attach<SoundSource>();
    music.SetClip(AudioClip::LoadFile(WriteMusic(), ClipLoading::Streamed));
    music.SetLoop(true);
    music.SetIgnoreReverbZones(true);
    music.SetOutputGroup(mixer->Music());
    music.Play();
    Engine::RunFrames(120);  // past the first refills of every buffer

    const long long before = benchsupport::HeapAllocations();
    for (auto _ : state) Engine::RunFrame();
    state.counters["allocations/frame"] =
        static_cast<double>(benchsupport::HeapAllocations() - before) / static_cast<double>(state.iterations());
    Engine::Reset();
    AudioDevice::Close();
}
BENCHMARK(AudioFrame)->Arg(0)->Arg(1);

}  // namespace
