// A level-sized frame drawn offscreen at 1280 x 720: about 500 sprites over a few materials
// (ground runs, slopes, walls, glowing pickups, masked inverted-world pieces, lines) and 150
// particles, the post pass with every effect on, and an interface with a gauge and texts.
// Reports the frame time and the draw calls, shapes and heap allocations per frame (the
// allocations count the whole process: Mesa's llvmpipe makes about 9 for an empty frame).
// The level comes once or repeated along x, out of view; the bare GL frame beside it draws the
// shapes in view in one batch with the same shader, then the same post pass: the level frame
// should cost at most 1.5 times as much.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glad/gl.h>

#include "platform/camera/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostPass.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShapeBatch.h"
#include "platform/render/ShapeShader.h"
#include "platform/render/ViewMatrix.h"
#include "platform/render/ViewVolume.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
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

// A profile with every effect on, at moderate strength.
engine::PostProfile EveryEffectOn() {
    auto on = [](float value) { return engine::PostParameter{value, true}; };
    engine::PostProfile p;
    p.chromatic = engine::ChromaticOverride{true, on(0.3f)};
    p.colour = engine::ColourOverride{true, on(0.2f), on(10)};
    p.lens = engine::LensOverride{true, on(0.2f)};
    p.grain = engine::GrainOverride{true, on(0.3f)};
    p.vignette = engine::VignetteOverride{true, on(0.4f)};
    return p;
}

// The level spans x from -10 to 50; copies sit side by side to the right, out of view.
constexpr float kLevelWidth = 64;

void BuildLevel(int copies) {
    auto& eye = SceneObject::Create("Camera");
    eye.GetTransform().SetPosition({20, 4, -40});
    eye.Attach<engine::Camera>().SetClearColor({0.12f, 0.08f, 0.1f});
    auto stone = std::make_shared<engine::Material>("Stone");
    auto glow = std::make_shared<engine::Material>("Glow");
    glow->SetFloat("_Emission", 0.6f);
    auto inverted = std::make_shared<engine::Material>("Inverted");
    inverted->SetFloat("_Fresnel", 0.3f);
    for (int copy = 0; copy < copies; ++copy) {
        const float dx = static_cast<float>(copy) * kLevelWidth;
        const auto none = engine::MaskInteraction::None;
        for (int i = 0; i < 200; ++i) {
            const float x = static_cast<float>(i % 50) * 2 - 10, y = static_cast<float>(i / 50) * 6 - 10;
            Shape({x + dx, y, 0}, i % 7 == 0 ? ShapeKind::Wedge : ShapeKind::RoundedBox, {2, 1}, {0.4f, 0.28f, 0.2f},
                  {0.85f, 0.6f, 0.35f}, stone, none);
        }
        for (int i = 0; i < 100; ++i) {
            Shape({static_cast<float>(i) * 0.9f - 10 + dx, static_cast<float>(i % 10) + 2, 2 + static_cast<float>(i % 3) * 6},
                  ShapeKind::Capsule, {1, 3}, {0.2f, 0.2f, 0.3f}, {0.3f, 0.3f, 0.45f}, stone, none);
        }
        for (int i = 0; i < 100; ++i) {
            Shape({static_cast<float>(i % 25) * 3 - 10 + dx, static_cast<float>(i / 25) * 3 - 2, -0.1f}, ShapeKind::Circle,
                  {0.6f, 0.6f}, {0.8f, 1, 0.4f}, {1, 1, 0.7f}, glow, none, 0.8f);
        }
        for (int i = 0; i < 100; ++i) {
            Shape({static_cast<float>(i % 20) * 2 + dx, static_cast<float>(i / 20) * 2, 0}, ShapeKind::RoundedBox, {1.5f, 1.5f},
                  {0.6f, 0.9f, 1}, {0.9f, 1, 1}, inverted, engine::MaskInteraction::VisibleInsideMask);
        }
        auto& mask = SceneObject::Create("Mask");
        mask.GetTransform().SetPosition({20 + dx, 4, 0});
        engine::ShapeStyle window;
        window.kind = ShapeKind::Circle;
        window.size = {12, 12};
        mask.Attach<engine::SpriteMask>().SetStyle(window);
        for (int i = 0; i < 5; ++i) {
            auto& line = SceneObject::Create("Line").Attach<engine::LineRenderer>();
            line.SetPoints({{-10 + dx, static_cast<float>(i) * 3, 0}, {10 + dx, static_cast<float>(i) * 3 + 2, 0},
                            {30 + dx, static_cast<float>(i) * 3, 0}, {50 + dx, static_cast<float>(i) * 3 + 1, 0}});
            line.SetWidth(0.15f);
        }
        auto& sparks = SceneObject::Create("Sparks");
        sparks.GetTransform().SetPosition({25 + dx, 0, 0});
        auto& system = sparks.Attach<engine::ParticleSystem>();
        system.main.maxParticles = 150;
        system.main.lifetime = 1000;
        sparks.Attach<engine::ParticleRenderer>().SetGlow(0.5f);
        system.Emit(150);
    }
    SceneObject::Create("Volume").Attach<engine::PostProcessVolume>().profile = EveryEffectOn();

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
    BuildLevel(static_cast<int>(state.range(0)));
    engine::Engine::RunFrame();
    for (int i = 0; i < 3; ++i) engine::Renderer::Draw();  // buffers reach their size
    benchsupport::MeasureDrawnFrames(state, [] { engine::Renderer::Draw(); });
    engine::Engine::Reset();
    engine::Renderer::Stop();
    engine::Window::Close();
}
// The argument is the number of copies of the level along x; the view sees the first.
BENCHMARK(BM_LevelFrame720p)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The shapes of the running renderers that reach into the camera's view, in running order.
engine::ShapeBatch ShapesInView(const engine::Camera& camera, float aspect) {
    const engine::ViewVolume view(engine::ViewProjection(camera, aspect));
    engine::ShapeBatch shapes;
    shapes.SetView(&view);
    for (const engine::Drawable* d : engine::Drawable::Running()) d->AppendTo(shapes);
    shapes.SetView(nullptr);
    return shapes;
}

// What a hand-written GL program needs to draw the same quads: one buffer, one index list,
// one draw, then the post pass.
class BareFrame {
public:
    BareFrame(const engine::ShapeBatch& shapes, const engine::Matrix4& viewProjection)
        : vertices_(shapes.Vertices()),
          quads_(shapes.ShapeCount()),
          viewProjection_(viewProjection),
          program_("bare shape", engine::shaders::kShapeVertex, engine::shaders::kShapeFragment) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), nullptr,
                     GL_STREAM_DRAW);
        const int sizes[] = {3, 2, 2, 4, 4, 4};
        std::size_t offset = 0;
        for (GLuint i = 0; i < 6; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, engine::ShapeBatch::kFloatsPerVertex * sizeof(float),
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += static_cast<std::size_t>(sizes[i]);
        }
        std::vector<std::uint32_t> indices;
        for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(quads_); ++q) {
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        scene_.Resize(1280, 720, true);
        frame_.Resize(1280, 720, false);
        post_.Start();
    }
    ~BareFrame() {
        glDeleteBuffers(1, &ebo_);
        glDeleteBuffers(1, &vbo_);
        glDeleteVertexArrays(1, &vao_);
    }
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    // Like the level frame, the vertices are sent again every frame: things move.
    void Draw(long long frameNumber) {
        scene_.Bind();
        glClearColor(0.12f, 0.08f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        program_.Use();
        glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection_.data());
        glUniform4f(program_.Uniform("uTint"), 1, 1, 1, 1);
        glUniform1f(program_.Uniform("uAlpha"), 1);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data());
        glDrawElements(GL_TRIANGLES, quads_ * 6, GL_UNSIGNED_INT, nullptr);
        post_.Draw(scene_, frame_, engine::PostProcessVolume::Current(), frameNumber);
    }

private:
    std::vector<float> vertices_;
    int quads_;
    engine::Matrix4 viewProjection_;
    engine::ShaderProgram program_;
    engine::RenderTarget scene_, frame_;
    engine::PostPass post_;
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
};

void BM_BareGlFrame720p(benchmark::State& state) {
    if (!engine::Window::Open({}, false)) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    BuildLevel(static_cast<int>(state.range(0)));
    engine::Engine::RunFrame();
    const engine::Camera& camera = *engine::SceneManager::FindFirst<engine::Camera>();
    constexpr float kAspect = 1280.0f / 720.0f;
    {
        const engine::ShapeBatch shapes = ShapesInView(camera, kAspect);
        BareFrame bare(shapes, engine::ViewProjection(camera, kAspect));
        for (int i = 0; i < 3; ++i) bare.Draw(i);
        glFinish();
        long long frame = 0;
        for (auto _ : state) {
            bare.Draw(++frame);
            glFinish();
        }
        state.counters["draw_calls"] = 2;
        state.counters["shapes"] = shapes.ShapeCount();
    }
    engine::Engine::Reset();
    engine::Window::Close();
}
BENCHMARK(BM_BareGlFrame720p)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The post pass alone on a 720p picture: argument 0 with no effect on, 1 with every effect on.
// Every effect costs at most 1.5 times as much as none: they share one full-screen draw.
void BM_PostPass720p(benchmark::State& state) {
    if (!engine::Window::Open({}, false)) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    {
        engine::RenderTarget scene, frame;
        scene.Resize(1280, 720, true);
        frame.Resize(1280, 720, false);
        scene.Bind();
        glClearColor(0.3f, 0.5f, 0.7f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        engine::PostPass post;
        post.Start();
        const engine::PostSettings settings =
            state.range(0) ? EveryEffectOn().Resolve() : engine::PostProfile::WithEveryEffect().Resolve();
        for (int i = 0; i < 3; ++i) post.Draw(scene, frame, settings, i);
        glFinish();
        long long n = 0;
        for (auto _ : state) {
            post.Draw(scene, frame, settings, ++n);
            glFinish();
        }
    }
    engine::Window::Close();
}
BENCHMARK(BM_PostPass720p)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
