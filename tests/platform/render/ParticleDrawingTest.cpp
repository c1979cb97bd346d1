/*
 * Draws still particles through the whole renderer and checks two things: that systems sharing a
 * material are merged into one draw call, and that a renderer's pivot shifts the shape away from
 * its particle. Sparks builds each system silent, so the particles on screen are exactly those a
 * test emits.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderScene.h"

using rendertest::Color;
using rendertest::Near;
using rendertest::Vector3;

namespace {

class ParticleDrawing : public rendertest::RenderScene {
protected:
    static engine::ParticleSystem& Sparks(Vector3 at, Color color, const std::shared_ptr<engine::Material>& material) {
        auto& o = engine::SceneObject::Create("Sparks");
        o.GetTransform().SetPosition(at);
        auto& system = o.Attach<engine::ParticleSystem>();
        system.main.playOnEnable = false;
        // Without speed, and with a life far longer than the test, the particles stay where they
        // were emitted.
        system.main.speed = 0;
        system.main.lifetime = 10;
        system.main.startSize = 1;
        system.main.startColor = {color, color};
        system.shape.type = engine::EmitterShape::Point;
        o.Attach<engine::ParticleRenderer>().SetMaterial(material);
        return system;
    }
};

TEST_F(ParticleDrawing, SystemsSharingAMaterialDrawAllTheirParticlesInOneDraw) {
    auto sparks = std::make_shared<engine::Material>("Sparks");
    for (int i = 0; i < 3; ++i) Sparks({static_cast<float>(i) * 4 - 4, 0, 0}, {1, 1, 0}, sparks).Emit(50);
    Frame();
    EXPECT_EQ(engine::Renderer::Stats().shapes, 150);
    EXPECT_EQ(engine::Renderer::Stats().drawCalls, 2) << "the particles and the post pass";
}

TEST_F(ParticleDrawing, ThePivotPlacesTheShapeFromItsParticleInParticleSizes) {
    auto& system = Sparks({0, 0, 0}, {1, 0.5f, 0}, engine::Material::Plain());
    system.main.startSize = 2;
    // The pivot counts in particle sizes: 1.5 times the size of 2 moves the shape up 3 units. Were
    // it ignored, the shape would cover {0, 0.5, 0}, which the second check rules out.
    system.Object().Find<engine::ParticleRenderer>()->SetPivot({0, 1.5f, 0});
    system.Emit(1);
    const auto frame = Frame();
    EXPECT_TRUE(Near(At(frame, {0, 3, 0}), {1, 0.5f, 0})) << "three units above its particle";
    EXPECT_FALSE(Near(At(frame, {0, 0.5f, 0}), {1, 0.5f, 0}));
}

}  // namespace
