// Particle effects in steady play.
// Effect calls: a caller plays "Jump Dust" copies from the pool it made at load, one every
// fourth frame (about ten at once, fewer than the copies made). A copy makes its room when the
// pool makes it, for it plays on enable, so calls and their frames allocate nothing.
// Fountains: eight looping systems of up to 250 particles each, falling under gravity onto a
// floor they bounce off, fading in and out and reporting their hits to a pooled effect that
// plays a sound at each. Heap allocations per frame: none, room is made when a system plays.
// Drawn at 1280 x 720 offscreen: the draw calls (one for all the particles, which share a
// material), shapes and frame time.
#include <benchmark/benchmark.h>

#include <vector>

#include "particles/ParticleVfx.h"
#include "particles/VfxCaller.h"
#include "content/templates/EffectTemplates.h"
#include "platform/assets/Assets.h"
#include "sound/SFXPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/camera/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Screen.h"
#include "support/DrawnFrames.h"
#include "support/HeapCounter.h"

namespace {

SFXPlayer& BuildFountains() {
    auto& eye = engine::SceneObject::Create("Camera");
    eye.GetTransform().SetPosition({0, 4, -40});
    eye.Attach<engine::Camera>();
    auto& floor = engine::SceneObject::Create("Floor");
    floor.GetTransform().SetPosition({0, -1, 0});
    floor.Attach<engine::BoxCollider>().SetSize({60, 1, 1});

    auto& soundObject = engine::SceneObject::Create("Hit Sound");
    soundObject.Attach<engine::SoundSource>();
    auto& sfx = soundObject.Attach<SFXPlayer>();
    sfx.AddToBundle("hit", engine::AudioClip::FromSamples("hit", std::vector<float>(480, 0.0f), 1, 48000));

    auto material = std::make_shared<engine::Material>("Sparks");
    for (int i = 0; i < 8; ++i) {
        auto& o = engine::SceneObject::Create("Fountain");
        o.Deactivate();
        o.GetTransform().SetPosition({static_cast<float>(i) * 5 - 17.5f, 0, 0});
        auto& system = o.Attach<engine::ParticleSystem>();
        system.main.looping = true;
        system.main.lifetime = {1.5f, 2.5f};
        system.main.speed = {4, 8};
        system.main.startSize = {0.1f, 0.3f};
        system.main.gravityModifier = 1;
        system.main.maxParticles = 250;
        system.emission.rateOverTime = 120;
        system.emission.bursts = {{0.5f, 20, 1, 0}};
        system.shape.angle = 20;
        system.overLifetime.fadeColor = true;
        system.overLifetime.fadeIn = 0.1f;
        system.collision.enabled = true;
        system.collision.reportCollisions = true;
        o.Attach<engine::ParticleRenderer>().SetMaterial(material);
        auto& vfx = o.Attach<InGame::ParticleVfx>();
        vfx.useSoundOnCollision = true;
        vfx.sfx = sfx;
        o.Activate();
    }
    engine::Engine::RunFrames(180);  // full, and the buffers at their size
    return sfx;
}

void BM_ParticleFrame(benchmark::State& state) {
    engine::Engine::Reset();
    const SFXPlayer& sfx = BuildFountains();
    const long long before = benchsupport::HeapAllocations();
    const int soundsBefore = sfx.PlayCount();
    for (auto _ : state) engine::Engine::RunFrame();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocations_per_frame"] = static_cast<double>(benchsupport::HeapAllocations() - before) / frames;
    state.counters["hit_sounds_per_frame"] = static_cast<double>(sfx.PlayCount() - soundsBefore) / frames;
    engine::Engine::Reset();
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);

void BM_EffectCallsFromALoadedPool(benchmark::State& state) {
    engine::Engine::Reset();
    content::RegisterEffectTemplates();
    auto& o = engine::SceneObject::Create("Caller");
    o.Deactivate();
    auto& caller = o.Attach<InGame::VfxCaller>();
    caller.vfxTemplate = engine::Assets::Prototype("Jump Dust")->Find<InGame::ParticleVfx>();
    caller.num = 16;
    o.Activate();
    engine::Engine::RunFrame();
    const long long before = benchsupport::HeapAllocations();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 4 == 0) caller.CallWithPositionAndRotation({static_cast<float>(frame % 7), 0, 0}, {});
        engine::Engine::RunFrame();
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(benchsupport::HeapAllocations() - before) / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}
BENCHMARK(BM_EffectCallsFromALoadedPool)->Unit(benchmark::kMicrosecond);

void BM_ParticleFrameDrawn720p(benchmark::State& state) {
    if (!engine::Window::Open({}, false) || !engine::Renderer::Start()) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    engine::ui::Screen::SetSize({1280, 720});
    (void)BuildFountains();
    for (int i = 0; i < 3; ++i) engine::Renderer::Draw();
    benchsupport::MeasureDrawnFrames(state, [] {
        engine::Engine::RunFrame();
        engine::Renderer::Draw();
    });
    engine::Engine::Reset();
    engine::Renderer::Stop();
    engine::Window::Close();
}
BENCHMARK(BM_ParticleFrameDrawn720p)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
