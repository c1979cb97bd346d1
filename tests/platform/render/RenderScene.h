/*
 * Gives rendering tests a running engine to draw with and the means to check the pixels. SetUp
 * brings up the window, renderer, screen size and camera, and TearDown undoes them. In between, a
 * test adds shapes with MakeShape, draws with Frame, samples the returned RGBA bytes with At and
 * compares colours with Near.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Screen.h"

namespace rendertest {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// A hidden offscreen window with the renderer, a small frame and a camera 40 units in front
// of the play plane (a view about 25 units high).
class RenderScene : public ::testing::Test {
protected:
    static constexpr Vector2 kSize{320, 180};

    void SetUp() override {
        ASSERT_TRUE(engine::Window::Open({}, false));
        ASSERT_TRUE(engine::Renderer::Start());
        engine::ui::Screen::SetSize(kSize);
        auto& eye = engine::SceneObject::Create("Camera");
        eye.GetTransform().SetPosition({0, 0, -40});
        camera = &eye.Attach<engine::Camera>();
        // Tests compare empty spots with this colour, so a change here has to be made in their
        // background values too.
        camera->SetClearColor({0.1f, 0.1f, 0.15f});
    }
    void TearDown() override {
        // The scene goes first, while renderer and window still exist, and these then close in the
        // reverse of their opening order.
        engine::Engine::Reset();
        engine::Renderer::Stop();
        engine::Window::Close();
        engine::ui::Screen::SetSize(engine::ui::Screen::kHeadlessSize);
    }

    static engine::SpriteRenderer& MakeShape(const std::string& name, engine::ShapeKind kind, Vector3 at,
                                             Vector2 size, Color color) {
        auto& object = engine::SceneObject::Create(name);
        object.GetTransform().SetPosition(at);
        auto& sprite = object.Attach<engine::SpriteRenderer>();
        engine::ShapeStyle style;
        style.kind = kind;
        style.size = size;
        // Equal ends give a flat fill, so a sample anywhere inside the shape reads the same
        // colour.
        style.bottom = style.top = color;
        sprite.SetStyle(style);
        return sprite;
    }

    // Draws and reads the frame back.
    std::vector<std::uint8_t> Frame() {
        engine::Renderer::Draw();
        std::vector<std::uint8_t> rgba;
        engine::Renderer::ReadFrame(rgba);
        return rgba;
    }

    // The colour at a world point on the play plane.
    Color At(const std::vector<std::uint8_t>& rgba, Vector3 world) const {
        const Vector3 p = camera->ProjectToScreen(world, kSize);
        // Screen y grows upwards while the frame's first row is the top one: in a 180 high frame,
        // y 90 becomes row 89. The point must lie in view, as the index is taken straight from it.
        const int x = static_cast<int>(p.x), y = static_cast<int>(kSize.y) - 1 - static_cast<int>(p.y);
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(kSize.x) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
    }

    engine::Camera* camera = nullptr;
};

// Within a channel step of 3 / 255 per channel.
inline bool Near(Color a, Color b, float tolerance = 3.0f / 255.0f) {
    // Alpha is left out of the comparison.
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

}  // namespace rendertest
