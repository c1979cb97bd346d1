// A level-sized frame drawn offscreen at 1280 x 720: about 500 sprites over a few materials
// (ground runs, slopes, walls, glowing pickups, masked inverted-world pieces, lines) and 150
// particles, the post pass with every effect on, and an interface with a gauge and texts.
// Reports the frame time and the draw calls, shapes and heap allocations per frame (the
// allocations count the whole process: Mesa's llvmpipe makes about 9 for an empty frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/camera/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "support/DrawnFrames.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::ShapeKind;
using engine::Vector2;
using engine::Vector3;

void Shape(Vector3 at, ShapeKind kind, Vector2 size, Color bottom, Color top,
           const std::shared_ptr<engine::Material>& material, engine::MaskInteraction masking, float glow = 0) {
    auto& object = SceneObject::Create("Shape");
    object.GetTransform().SetPosition(at);
    auto& sprite = object.Attach<engine::SpriteRenderer>();
    engine::ShapeStyle style;
    style.kind = kind;
    style.size = size;
    style.bottom = bottom;
    style.top = top;
    style.cornerRadius = 0.3f;
    style.rim = 0.4f;
    style.glow = glow;
    sprite.SetStyle(style);
    sprite.SetMaterial(material);
    sprite.SetMasking(masking);
}

void BuildLevel() {
    auto& eye = SceneObject::Create("Camera");
    eye.GetTransform().SetPosition({20, 4, -40});
    eye.Attach<engine::Camera>().SetClearColor({0.12f, 0.08f, 0.1f});
    auto stone = std::make_shared<engine::Material>("Stone");
    auto glow = std::make_shared<engine::Material>("Glow");
    glow->SetFloat("_Emission", 0.6f);
    auto inverted = std::make_shared<engine::Material>("Inverted");
    inverted->SetFloat("_Fresnel", 0.3f);
    const auto none = engine::MaskInteraction::None;
    for (int i = 0; i < 200; ++i) {
        const float x = static_cast<float>(i % 50) * 2 - 10, y = static_cast<float>(i / 50) * 6 - 10;
        Shape({x, y, 0}, i % 7 == 0 ? ShapeKind::Wedge : ShapeKind::RoundedBox, {2, 1}, {0.4f, 0.28f, 0.2f},
              {0.85f, 0.6f, 0.35f}, stone, none);
    }
    for (int i = 0; i < 100; ++i) {
        Shape({static_cast<float>(i) * 0.9f - 10, static_cast<float>(i % 10) + 2, 2 + static_cast<float>(i % 3) * 6},
              ShapeKind::Capsule, {1, 3}, {0.2f, 0.2f, 0.3f}, {0.3f, 0.3f, 0.45f}, stone, none);
    }
    for (int i = 0; i < 100; ++i) {
        Shape({static_cast<float>(i % 25) * 3 - 10, static_cast<float>(i / 25) * 3 - 2, -0.1f}, ShapeKind::Circle,
              {0.6f, 0.6f}, {0.8f, 1, 0.4f}, {1, 1, 0.7f}, glow, none, 0.8f);
    }
    for (int i = 0; i < 100; ++i) {
        Shape({static_cast<float>(i % 20) * 2, static_cast<float>(i / 20) * 2, 0}, ShapeKind::RoundedBox, {1.5f, 1.5f},
              {0.6f, 0.9f, 1}, {0.9f, 1, 1}, inverted, engine::MaskInteraction::VisibleInsideMask);
    }
    auto& mask = SceneObject::Create("Mask");
    mask.GetTransform().SetPosition({20, 4, 0});
    engine::ShapeStyle window;
    window.kind = ShapeKind::Circle;
    window.size = {12, 12};
    mask.Attach<engine::SpriteMask>().SetStyle(window);
    for (int i = 0; i < 5; ++i) {
        auto& line = SceneObject::Create("Line").Attach<engine::LineRenderer>();
        line.SetPoints({{-10, static_cast<float>(i) * 3, 0}, {10, static_cast<float>(i) * 3 + 2, 0},
                        {30, static_cast<float>(i) * 3, 0}, {50, static_cast<float>(i) * 3 + 1, 0}});
        line.SetWidth(0.15f);
    }
    auto& sparks = SceneObject::Create("Sparks");
    sparks.GetTransform().SetPosition({25, 0, 0});
    auto& system = sparks.Attach<engine::ParticleSystem>();
    system.main.maxParticles = 150;
    system.main.lifetime = 1000;
    sparks.Attach<engine::ParticleRenderer>().SetGlow(0.5f);
    system.Emit(150);
    auto& volume = SceneObject::Create("Volume").Attach<engine::PostProcessVolume>();
    volume.settings = {0.3f, 0.2f, 0.1f, 0.2f, 0.3f, 0.4f};

    auto& canvasObject = SceneObject::Create("Interface");
    canvasObject.Attach<engine::ui::Canvas>();
    canvasObject.Attach<engine::ui::UiRect>();
    auto& gauge = SceneObject::Create("Gauge", &canvasObject.GetTransform());
    gauge.Attach<engine::ui::UiRect>().SetSize({80, 80});
    auto& image = gauge.Attach<engine::ui::Image>();
    image.SetShape("Circle");
    image.SetFill(engine::ui::FillMethod::Radial);
    image.SetFillAmount(0.6f);
    auto& label = SceneObject::Create("Label", &canvasObject.GetTransform());
    label.Attach<engine::ui::UiRect>().SetSize({600, 60});
    label.Attach<engine::ui::Text>().SetContent("Keys 2 / 3      1-1 Ruins Of Firefly");
}

void BM_LevelFrame720p(benchmark::State& state) {
    if (!engine::Window::Open({}, false) || !engine::Renderer::Start()) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    engine::ui::Screen::SetSize({1280, 720});
    BuildLevel();
    engine::Engine::RunFrame();
    for (int i = 0; i < 3; ++i) engine::Renderer::Draw();  // buffers reach their size
    benchsupport::MeasureDrawnFrames(state, [] { engine::Renderer::Draw(); });
    engine::Engine::Reset();
    engine::Renderer::Stop();
    engine::Window::Close();
}
BENCHMARK(BM_LevelFrame720p)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
