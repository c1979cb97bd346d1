#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundMixer.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/ReverbZone.h"
#include "platform/runtime/Engine.h"
#include "platform/core/ResetRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "sound/BGMPlayer.h"
#include "sound/LoopSFXPlayer.h"
#include "sound/SFXPlayer.h"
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

// A frame of the game's own players: the music player's streamed track under a fade, an
// ambience loop, a loop player holding its loop, and 8 one-shots of a sound bundle, one started
// again every frame so the oldest gives way; loopback (0) or null mixer (1).
void GameSoundFrame(benchmark::State& state) {
    using namespace engine;
    ResetRegistry::ResetAll();
    Engine::Reset();
    AudioDevice::Open({.useSystemDevice = false, .nullMixer = state.range(0) == 1});
    SoundMixer::SetCurrent(SoundMixer::CreateDefault());
    Tweens::SetCapacity(100, 10);
    BGMPlayer* player = BGMPlayer::Instance();
    player->SetMusic(AudioClip::LoadFile(WriteMusic(), ClipLoading::Streamed), 1);
    auto& ambience = SceneObject::Create("ambience").Attach<SoundSource>();
    ambience.SetClip(AudioClip::FromSamples("wind", Tone(110, 2), 1, 48000));
    ambience.SetLoop(true);
    ambience.Play();
    player->SetAmbience(&ambience);

    auto& loopObject = SceneObject::Create("loop");
    loopObject.Attach<SoundSource>();
    auto& loop = loopObject.Attach<LoopSFXPlayer>();
    loop.loop = AudioClip::FromSamples("hum", Tone(330, 1), 1, 48000);
    loop.Play();

    auto& effectObject = SceneObject::Create("effects");
    effectObject.Attach<SoundSource>();
    auto& effects = effectObject.Attach<SFXPlayer>();
    effects.AddToBundle("step", AudioClip::FromSamples("step", Tone(660, 0.3f), 1, 48000));
    for (int i = 0; i < 8; ++i) effects.PlayByIndex(0);
    Engine::RunFrames(120);

    const long long before = benchsupport::HeapAllocations();
    long long frame = 0;
    for (auto _ : state) {
        if (++frame % 60 == 0) player->SetVolume(frame % 120 == 0 ? 1.0f : 0.3f, 1, true);  // pauses come and go
        effects.PlayByIndex(0);
        Engine::RunFrame();
    }
    state.counters["allocations/frame"] =
        static_cast<double>(benchsupport::HeapAllocations() - before) / static_cast<double>(state.iterations());
    ResetRegistry::ResetAll();
    Engine::Reset();
    AudioDevice::Close();
}
BENCHMARK(GameSoundFrame)->Arg(0)->Arg(1);

// Ten minutes of game sound on the loopback device, as fast as it renders: the generated music
// and ambience of each chapter in turn, changed every two and a half minutes with cross-fades,
// the slow-motion loop every twenty seconds, and footsteps three times a second. Reports how often
// a stream ran dry. Run it alone: audio_bench --benchmark_filter=SoundLongRun
void SoundLongRun(benchmark::State& state) {
    using namespace engine;
    const auto audio = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "assets" / "audio";
    const auto clip = [&](const std::string& name, ClipLoading loading = ClipLoading::Whole) {
        return AudioClip::LoadFile(audio / (name + ".wav"), loading);
    };
    for (auto _ : state) {
        ResetRegistry::ResetAll();
        Engine::Reset();
        AudioDevice::Open({.useSystemDevice = false});
        SoundMixer::SetCurrent(SoundMixer::CreateDefault());
        Tweens::SetCapacity(100, 10);
        BGMPlayer* player = BGMPlayer::Instance();
        auto& ambience = SceneObject::Create("ambience").Attach<SoundSource>();
        ambience.SetLoop(true);
        player->SetAmbience(&ambience);
        auto& loopObject = SceneObject::Create("slow motion");
        loopObject.Attach<SoundSource>();
        auto& loop = loopObject.Attach<LoopSFXPlayer>();
        loop.intro = clip("slowmotion_intro");
        loop.loop = clip("slowmotion_loop");
        auto& stepObject = SceneObject::Create("footsteps");
        stepObject.Attach<SoundSource>();
        auto& steps = stepObject.Attach<SFXPlayer>();
        steps.AddToBundle("step", clip("footstep_untagged"));

        constexpr int kFrames = 36000;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame % 9000 == 0) {
                const std::string chapter = std::to_string(frame / 9000 + 1);
                player->SetMusic(clip("music_chapter" + chapter + "_loop", ClipLoading::Streamed), 2);
                ambience.SetClip(clip("ambience_chapter" + chapter + "_loop", ClipLoading::Streamed));
                ambience.Play();
            }
            if (frame % 1200 == 0) loop.Play();
            if (frame % 1200 == 180) loop.Stop(false);
            if (frame % 20 == 0) steps.PlayByIndex(0);
            Engine::RunFrame();
        }
        state.counters["underruns"] = static_cast<double>(AudioDevice::Underruns());
        state.counters["minutes"] = kFrames / 3600.0;
        ResetRegistry::ResetAll();
        Engine::Reset();
        AudioDevice::Close();
    }
}
BENCHMARK(SoundLongRun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
