/*
 * Exercises the particle system's modules one at a time: look over lifetime, bursts, emitter
 * shapes and collisions. Each test sets up a system on an inactive object, emits or plays, and
 * steps it with Simulate, so time passes in exact amounts and not by engine frames. Engine frames
 * run only to bring colliders into the physics world or to clear away destroyed objects. Most
 * checks walk a table of cases whose expected values follow from the settings beside them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeBatch.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"

using namespace engine;

namespace {

class ParticleModules : public ::testing::Test {
protected:
    // Several tests leave their systems in the scene; the reset keeps them out of the next test.
    void TearDown() override { Engine::Reset(); }

    // Emits nothing by itself and is advanced by hand, not by frames.
    static ParticleSystem& MakeSystem() {
        auto& o = SceneObject::Create("effect");
        // Deactivated before the system is attached, so that it cannot start playing before its
        // settings are in place. Emit and Simulate work on it all the same.
        o.Deactivate();
        auto& system = o.Attach<ParticleSystem>();
        system.emission.rateOverTime = 0;
        system.main.maxParticles = 1000;
        return system;
    }
};

TEST_F(ParticleModules, ColourAndSizeOverLifetimeAtBirthMiddleAndDeath) {
    const Color start{1, 0.5f, 0.25f, 1};
    struct Case {
        const char* name;
        // Filled in this order: whether the colour changes, the colour at death, the size factor
        // at death, and the share of life spent fading in.
        ParticleLifetimeSettings over;
        Color birth, middle, death;
        float sizeBirth, sizeMiddle, sizeDeath;
    };
    // In the second case, half a life takes the blue from 0.25 to 0.625 and the alpha from 1 to
    // 0.5, while the size factor reaches 0.75 and turns a size of 2 into 1.5. The fade-in
    // multiplies the alpha on top of that: in the last case it is over after a quarter of the
    // life, so the middle shows only the fade-out's 0.5.
    const Case cases[] = {
        {"unchanged", {}, start, start, start, 2, 2, 2},
        {"fades to clear blue and shrinks", {true, {0, 0, 1, 0}, 0.5f, 0},
         start, {0.5f, 0.25f, 0.625f, 0.5f}, {0, 0, 1, 0}, 2, 1.5f, 1},
        {"fades in over its first half, then grows", {false, {}, 2, 0.5f},
         {1, 0.5f, 0.25f, 0}, start, start, 2, 3, 4},
        {"fades in and out", {true, {1, 0.5f, 0.25f, 0}, 1, 0.25f},
         {1, 0.5f, 0.25f, 0}, {1, 0.5f, 0.25f, 0.5f}, {1, 0.5f, 0.25f, 0}, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& system = MakeSystem();
        system.main.lifetime = 1;
        system.main.speed = 0;
        system.main.startSize = 2;
        system.main.startColor = {start, start};
        system.overLifetime = c.over;
        system.Emit(1);
        const auto check = [&](Color color, float size, const char* when) {
            ASSERT_EQ(system.Particles().size(), 1u) << when;
            const Particle& p = system.Particles()[0];
            EXPECT_NEAR(system.ColorOf(p).r, color.r, 1e-3f) << when;
            EXPECT_NEAR(system.ColorOf(p).g, color.g, 1e-3f) << when;
            EXPECT_NEAR(system.ColorOf(p).b, color.b, 1e-3f) << when;
            EXPECT_NEAR(system.ColorOf(p).a, color.a, 1e-3f) << when;
            EXPECT_NEAR(system.SizeOf(p), size, 1e-3f) << when;
        };
        check(c.birth, c.sizeBirth, "at birth");
        system.Simulate(0.5f);
        check(c.middle, c.sizeMiddle, "at the middle");
        // Stops at 0.9999 s, just short of the 1 s lifetime: a particle past its life is removed,
        // and its last look could no longer be read. The difference from the true end stays within
        // the tolerance of 1e-3.
        system.Simulate(0.4999f);
        check(c.death, c.sizeDeath, "at death");
        system.Simulate(0.01f);
        EXPECT_TRUE(system.Particles().empty()) << "its life is over";
    }
}

TEST_F(ParticleModules, BurstsComeInTheirCountsAtTheirTimes) {
    struct Case {
        const char* name;
        // Each burst gives its time, its count, its number of cycles and the interval between
        // them.
        std::vector<ParticleBurst> bursts;
        bool looping;
        float delay;
        std::vector<std::pair<float, int>> countAt;  // particles alive by then
    };
    // Cycles follow the interval but must fall within the duration of 1 s. Three cycles from 0.5
    // s, 0.2 s apart, come at 0.5, 0.7 and 0.9 s and give 3, 6 and 9 particles. From 0.8 s, 0.15 s
    // apart, the third would come at 1.1 s and is dropped. When looping, a burst at 0.1 s comes
    // again at 1.1 and 2.1 s.
    const Case cases[] = {
        {"one at the start", {{0, 5, 1, 0}}, false, 0, {{0.005f, 5}, {1.5f, 5}}},
        {"three cycles", {{0.5f, 3, 3, 0.2f}}, false, 0, {{0.45f, 0}, {0.55f, 3}, {0.75f, 6}, {0.95f, 9}, {1.5f, 9}}},
        {"two bursts", {{0.2f, 1, 1, 0}, {0.6f, 4, 1, 0}}, false, 0, {{0.3f, 1}, {0.7f, 5}}},
        {"again every loop", {{0.1f, 2, 1, 0}}, true, 0, {{0.15f, 2}, {1.05f, 2}, {1.15f, 4}, {2.15f, 6}}},
        {"after the start delay", {{0, 2, 1, 0}}, false, 0.5f, {{0.45f, 0}, {0.55f, 2}}},
        {"a cycle past the end never comes", {{0.8f, 1, 3, 0.15f}}, false, 0, {{0.9f, 1}, {0.99f, 2}, {1.5f, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& system = MakeSystem();
        system.main.duration = 1;
        system.main.looping = c.looping;
        system.main.startDelay = c.delay;
        // No particle dies during the test, so the number alive is the number emitted so far.
        system.main.lifetime = 100;
        system.emission.bursts = c.bursts;
        // Activation starts playback. No engine frame runs in this test, so the steps below are
        // the only time that passes.
        system.Object().Activate();
        float t = 0;
        for (const auto& [at, count] : c.countAt) {
            // The clock runs on from one checkpoint to the next. The checkpoints keep clear of the
            // burst times, so rounding in the summed steps cannot move a burst across one.
            while (t < at) {
                system.Simulate(0.01f);
                t += 0.01f;
            }
            EXPECT_EQ(static_cast<int>(system.Particles().size()), count) << "at " << at << " s";
        }
    }
}

// The look is worked out only when drawn or read: over a whole life of particles of mixed ages,
// bouncing (which ages them at once), every drawn shape has the colour and size its age gives.
TEST_F(ParticleModules, DrawnShapesHaveTheLookOfTheirAgesOverASystemsLife) {
    ParticleSystem& system = MakeSystem();
    system.Object().Attach<ParticleRenderer>();
    system.main.lifetime = {0.3f, 1.2f};
    system.main.speed = {0, 3};
    system.main.startSize = {0.5f, 2};
    system.main.startColor = {Color{1, 0.5f, 0.25f, 1}, Color{0.2f, 1, 0.6f, 0.8f}};
    system.main.gravityModifier = 1;
    system.emission.rateOverTime = 60;
    system.overLifetime = {true, {0, 0, 1, 0}, 0.25f, 0.3f};
    system.collision.enabled = true;
    // Each bounce costs half a lifetime, so ages jump instead of growing evenly, and a look
    // remembered from an earlier step would be wrong.
    system.collision.lifetimeLoss = 0.5f;
    auto& floor = SceneObject::Create("floor");
    // The floor's top face lies at y -0.9, just below the emitter, where gravity brings the
    // particles down onto it.
    floor.GetTransform().SetPosition({0, -1, 0});
    floor.Attach<BoxCollider>().SetSize({20, 0.2f, 1});
    Engine::RunFrame();  // the floor joins the world
    system.Play();
    const auto& renderer = *system.Object().Find<ParticleRenderer>();
    ShapeBatch batch;
    int shapesSeen = 0;
    for (int frame = 0; frame < 150; ++frame) {
        system.Simulate(1.0f / 60);
        batch.Clear();
        renderer.AppendTo(batch);
        ASSERT_EQ(batch.ShapeCount(), static_cast<int>(system.Particles().size()));
        for (std::size_t i = 0; i < system.Particles().size(); ++i) {
            const Particle& p = system.Particles()[i];
            // The expected look is worked out here independently of the system. At a life of 0.15,
            // a start alpha of 1 falls to 0.85 and the unfinished fade-in halves it to 0.425,
            // while the size factor is 1 - 0.75 * 0.15 = 0.8875.
            const float life = std::min(p.age / p.lifetime, 1.0f);
            Color look = Color::Lerp(p.startColor, {0, 0, 1, 0}, life);
            if (life < 0.3f) look.a *= life / 0.3f;
            const float size = p.startSize * (1 + (0.25f - 1) * life);
            // Relies on shapes being appended in particle order, so shape i belongs to particle i.
            // Only the shape's first vertex is read: float 5 holds half the size, and floats 7 to
            // 10 hold the colour.
            const float* v = &batch.Vertices()[i * ShapeBatch::kFloatsPerShape];
            EXPECT_NEAR(v[5], size * 0.5f, 1e-4f) << "frame " << frame;
            EXPECT_NEAR(v[7], look.r, 1e-4f) << "frame " << frame;
            EXPECT_NEAR(v[8], look.g, 1e-4f) << "frame " << frame;
            EXPECT_NEAR(v[9], look.b, 1e-4f) << "frame " << frame;
            EXPECT_NEAR(v[10], look.a, 1e-4f) << "frame " << frame;
            EXPECT_NEAR(system.ColorOf(p).a, look.a, 1e-4f) << "read as drawn";
            EXPECT_NEAR(system.SizeOf(p), size, 1e-4f) << "read as drawn";
        }
        shapesSeen += batch.ShapeCount();
    }
    // Guards against the loop passing with nothing to compare.
    EXPECT_GT(shapesSeen, 1000) << "a life's worth of particles was drawn";
}

TEST_F(ParticleModules, ShapesSpawnInsideTheirRegionsFlyingTheirWays) {
    struct Case {
        const char* name;
        ParticleShapeSettings shape;
        Vector3 objectScale;
        // Inside the region, and flying the way the shape sends it.
        bool (*inside)(Vector3 at);
        // Takes the position relative to the region's centre and a direction of length 1. The
        // round shapes send particles outwards, which means nothing at the very centre, so those
        // checks let positions within 1e-3 of it pass.
        bool (*way)(Vector3 at, Vector3 direction);
        float spread;  // some particle starts at least this far from the region's centre
        Vector3 centre;
    };
    const auto up = [](Vector3, Vector3 d) { return std::fabs(d.x) < 1e-4f && d.y > 0.9999f; };
    ParticleShapeSettings point;
    point.type = EmitterShape::Point;
    ParticleShapeSettings circle;
    circle.type = EmitterShape::Circle;
    circle.radius = 2;
    ParticleShapeSettings sphere;
    sphere.type = EmitterShape::Sphere;
    sphere.radius = 2;
    ParticleShapeSettings cone;
    cone.type = EmitterShape::Cone;
    cone.radius = 1;
    cone.angle = 30;
    ParticleShapeSettings box;
    box.type = EmitterShape::Box;
    box.boxSize = {4, 2, 0};
    // Turning the 4 by 2 box by 90 degrees about z swaps its half extents to 1 in x and 2 in y,
    // and turns its upward direction to -x. The move then centres it on x 5.
    ParticleShapeSettings turnedBox = box;
    turnedBox.position = {5, 0, 0};
    turnedBox.rotation = {0, 0, 90};
    const Case cases[] = {
        {"point", point, {1, 1, 1}, [](Vector3 p) { return p.Length() < 1e-5f; }, up, 0, {}},
        {"circle", circle, {1, 1, 1}, [](Vector3 p) { return p.Length() <= 2.0001f && p.z == 0; },
         [](Vector3 p, Vector3 d) { return p.Length() < 1e-3f || Vector3::Dot(p.Normalized(), d) > 0.999f; }, 1.5f, {}},
        {"sphere", sphere, {1, 1, 1}, [](Vector3 p) { return p.Length() <= 2.0001f; },
         [](Vector3 p, Vector3 d) { return p.Length() < 1e-3f || Vector3::Dot(p.Normalized(), d) > 0.999f; }, 1.5f, {}},
        {"cone", cone, {1, 1, 1}, [](Vector3 p) { return std::fabs(p.x) <= 1.0001f && std::fabs(p.y) < 1e-5f; },
         [](Vector3, Vector3 d) { return d.y >= std::cos(30 * kDegToRad) - 1e-4f && std::fabs(d.z) < 1e-5f; }, 0.7f, {}},
        {"box", box, {1, 1, 1}, [](Vector3 p) { return std::fabs(p.x) <= 2.0001f && std::fabs(p.y) <= 1.0001f; }, up, 1.5f,
         {}},
        {"box moved and turned", turnedBox, {1, 1, 1},
         [](Vector3 p) { return std::fabs(p.x - 5) <= 1.0001f && std::fabs(p.y) <= 2.0001f; },
         [](Vector3, Vector3 d) { return d.x < -0.9999f; }, 1.5f, {5, 0, 0}},
        {"circle on a doubled object", circle, {2, 2, 2}, [](Vector3 p) { return p.Length() <= 4.0002f; },
         [](Vector3 p, Vector3 d) { return p.Length() < 1e-3f || Vector3::Dot(p.Normalized(), d) > 0.999f; }, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& system = MakeSystem();
        system.GetTransform().SetLocalScale(c.objectScale);
        system.shape = c.shape;
        system.main.speed = 1;
        system.main.startSize = 0.5f;
        // Enough random starts that some land far from the centre, which the spread check below
        // depends on.
        system.Emit(300);
        ASSERT_EQ(system.Particles().size(), 300u);
        float farthest = 0;
        for (const Particle& p : system.Particles()) {
            EXPECT_TRUE(c.inside(p.position)) << p.position.x << ", " << p.position.y << ", " << p.position.z;
            // The object's scale applies to reach, speed and size alike: doubled, the circle of
            // radius 2 reaches 4, a speed of 1 becomes 2 and a size of 0.5 becomes 1.
            const float speed = p.velocity.Length();
            EXPECT_NEAR(speed, c.objectScale.x, 1e-4f) << "a scaled effect flies as far, scaled";
            EXPECT_NEAR(system.SizeOf(p), 0.5f * c.objectScale.x, 1e-5f) << "and its particles are as big, scaled";
            EXPECT_TRUE(c.way(p.position - c.centre, p.velocity / speed));
            farthest = std::max(farthest, (p.position - c.centre).Length());
        }
        // Without this, a shape that put every particle at its centre would pass the inside
        // checks.
        EXPECT_GE(farthest, c.spread) << "particles fill the region";
        system.Object().Destroy();
    }
}

TEST_F(ParticleModules, CollisionsBounceOrEndParticlesAndReportWhatTheyHit) {
    constexpr int kWallLayer = 5;
    auto& wall = SceneObject::Create("wall");
    wall.SetLayer(kWallLayer);
    wall.GetTransform().SetPosition({0, 3, 0});
    wall.Attach<BoxCollider>().SetSize({10, 1, 1});
    // The wall has to join the physics world before particles can hit it.
    Engine::RunFrame(0.02);

    struct Case {
        const char* name;
        float bounce;
        float lifetimeLoss;
        LayerMask layers;
        bool reported;
        float speedAfter;  // downwards, once back from the wall; 0 when it ended there
        bool alive;
    };
    // The wall's lower face is at y 2.5, which a speed of 10 reaches after 0.25 s. The 0.3 s
    // simulated leave 0.05 s for the way back: at half speed the particle ends near y 2.25. The
    // one that passes the wall is then near y 3 and still rising, hence -10 as its downward speed.
    const Case cases[] = {
        {"bounces with half its speed", 0.5f, 0, ~LayerMask{0}, true, 5, true},
        {"bounces back whole", 1, 0, ~LayerMask{0}, true, 10, true},
        {"ends where it hits", 0, 1, ~LayerMask{0}, true, 0, false},
        {"passes a wall of another layer", 0.5f, 0, ~Layers::Bit(kWallLayer), false, -10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& system = MakeSystem();
        system.shape.type = EmitterShape::Point;
        system.main.speed = 10;
        // Twice the simulated time, so a particle can be missing only because the collision ended
        // it.
        system.main.lifetime = 0.6f;
        system.collision.enabled = true;
        system.collision.reportCollisions = true;
        system.collision.bounce = c.bounce;
        system.collision.lifetimeLoss = c.lifetimeLoss;
        system.collision.layers = c.layers;
        std::vector<Vector3> hits;
        system.OnParticleCollision.Add([&](Collider& other, std::span<const ParticleCollision> events) {
            EXPECT_EQ(&other.Object(), &wall);
            for (const ParticleCollision& e : events) hits.push_back(e.intersection);
        });
        system.Object().Activate();
        system.Emit(1);
        for (int i = 0; i < 30; ++i) system.Simulate(0.01f);
        ASSERT_EQ(hits.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_NEAR(hits[0].y, 2.5f, 0.01f) << "the wall's lower face";
        }
        ASSERT_EQ(system.Particles().size(), c.alive ? 1u : 0u);
        if (c.alive) {
            EXPECT_NEAR(-system.Particles()[0].velocity.y, c.speedAfter, 1e-3f);
            // Ties place to motion: below the face if it bounced, above it if it went through.
            EXPECT_EQ(system.Particles()[0].position.y < 2.5f, c.speedAfter > 0);
        }
        system.Object().Destroy();
        // Clears the destroyed system away before the next case, without letting time pass.
        Engine::RunFrame(0);
    }
}

}  // namespace
