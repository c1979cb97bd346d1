/*
 * Checks that a ParticleModuleData built from a live particle system holds the same settings in
 * plain records for the main, emission, shape and renderer parts and for the placement. The first
 * test sets up a system with a renderer under a parent object, builds the data once and compares
 * it field by field. It builds the data after the last setting, because a later change to the
 * source, such as clearing the bursts, does not reach it. The second test leaves the renderer out.
 */
#include "particles/ParticleModuleData.h"

#include <gtest/gtest.h>

#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"

using engine::Color;
using engine::Quaternion;
using engine::RandomRange;
using engine::Vector3;

namespace {

class ModuleData : public ::testing::Test {
protected:
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(ModuleData, TakesEverySettingOfTheSystemItsRendererAndItsPlace) {
    // The shifted and scaled parent makes world and local values differ. The child at local (1, 2)
    // lies at 10 + 3 * 1 = 13 and 0 + 3 * 2 = 6 in the world, and its scale there would be 1.5
    // against 0.5 locally.
    auto& folder = engine::SceneObject::Create("folder");
    folder.GetTransform().SetPosition({10, 0, 0});
    folder.GetTransform().SetLocalScale({3, 3, 3});
    auto& o = engine::SceneObject::Create("sparks", &folder.GetTransform());
    o.GetTransform().SetLocalPosition({1, 2, 0});
    o.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    o.GetTransform().SetEulerAngles({0, 0, 30});
    auto& ps = o.Attach<engine::ParticleSystem>();
    ps.main.duration = 2.5f;
    ps.main.looping = true;
    ps.main.prewarm = true;
    ps.main.startDelay = {0.1f, 0.2f};
    ps.main.lifetime = {1, 2};
    ps.main.speed = 3;
    ps.main.startSize = {0.2f, 0.4f};
    ps.main.startRotation = {-45, 45};
    ps.main.startColor = {Color{1, 0, 0}, Color{0, 0, 1, 0.5f}};
    ps.main.gravityModifier = -0.25f;
    ps.main.simulationSpeed = 1.5f;
    ps.main.maxParticles = 64;
    ps.emission.rateOverTime = {4, 8};
    ps.emission.rateOverDistance = 2;
    ps.emission.bursts = {{0, 5, 1, 0}, {0.5f, 2, 3, 0.1f}};
    ps.shape.type = engine::EmitterShape::Box;
    ps.shape.position = {0, 1, 0};
    ps.shape.rotation = {0, 0, 15};
    ps.shape.scale = {2, 1, 1};
    auto& renderer = o.Attach<engine::ParticleRenderer>();
    renderer.SetPivot({0, 0.5f, 0});
    renderer.SetSortingLayer(3);
    renderer.SetOrderInLayer(-7);

    const InGame::ParticleModuleData data(ps);
    const InGame::MainModule& m = data.main;
    EXPECT_EQ(m.duration, 2.5f);
    EXPECT_TRUE(m.looping);
    EXPECT_TRUE(m.prewarm);
    EXPECT_EQ(m.startDelay, RandomRange(0.1f, 0.2f));
    EXPECT_EQ(m.lifeTime, RandomRange(1, 2));
    // The speed was given as a single number, which must compare equal to a range built from that
    // one value.
    EXPECT_EQ(m.speed, RandomRange(3));
    EXPECT_EQ(m.startSize, RandomRange(0.2f, 0.4f));
    EXPECT_FALSE(m.use3DStartSize);
    // One size was given for the whole particle, so the form with three axes repeats it on each
    // while its flag stays off.
    EXPECT_EQ(m.start3DSize, InGame::MinMax3D(m.startSize, m.startSize, m.startSize));
    EXPECT_EQ(m.startRotation, RandomRange(-45, 45));
    EXPECT_FALSE(m.use3DRotation);
    // The single angle goes to z alone; x and y keep the default range.
    EXPECT_EQ(m.start3DRotation, InGame::MinMax3D({}, {}, RandomRange(-45, 45))) << "about the view axis";
    EXPECT_EQ(m.color, ps.main.startColor);
    EXPECT_EQ(m.gravityModifier, -0.25f);
    EXPECT_EQ(m.simulationSpeed, 1.5f);
    EXPECT_EQ(m.maxParticles, 64);

    EXPECT_EQ(data.emission.rateOverTime, RandomRange(4, 8));
    EXPECT_EQ(data.emission.rateOverDistance, RandomRange(2));
    EXPECT_EQ(data.emission.bursts, ps.emission.bursts);
    ps.emission.bursts.clear();
    EXPECT_EQ(data.emission.bursts.size(), 2u) << "a copy, not a view";

    // The record keeps the shape type as a plain int, hence the cast.
    EXPECT_EQ(data.shape.shapeType, static_cast<int>(engine::EmitterShape::Box));
    EXPECT_EQ(data.shape.position, Vector3(0, 1, 0));
    EXPECT_EQ(data.shape.rotation, Vector3(0, 0, 15));
    EXPECT_EQ(data.shape.scale, Vector3(2, 1, 1));

    EXPECT_EQ(data.renderer.pivot, Vector3(0, 0.5f, 0));
    EXPECT_EQ(data.renderer.sortingLayerID, 3);
    EXPECT_EQ(data.renderer.orderInLayer, -7);

    EXPECT_EQ(data.tData.position, o.GetTransform().Position()) << "in the world";
    EXPECT_NEAR(data.tData.position.x, 13, 1e-4f);
    EXPECT_NEAR(data.tData.position.y, 6, 1e-4f);
    EXPECT_EQ(data.tData.rotation, o.GetTransform().Rotation());
    EXPECT_EQ(data.tData.scale, Vector3(0.5f, 0.5f, 0.5f)) << "its own scale, not the folder's";
}

TEST_F(ModuleData, ASystemWithoutARendererLeavesTheRendererRecordEmpty) {
    auto& ps = engine::SceneObject::Create("bare").Attach<engine::ParticleSystem>();
    const InGame::ParticleModuleData data(ps);
    // With no renderer to read from, the record must equal a default-built one, while the main
    // settings are still taken.
    EXPECT_EQ(data.renderer, InGame::RendererModule());
    EXPECT_EQ(data.main.maxParticles, ps.main.maxParticles);
}

}  // namespace
