// One physics step of a level-sized world through our layer, against the same world stepped
// with bare Box2D calls. Reports the time ratio and the heap allocations per step.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "support/HeapCounter.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vector3;

constexpr int kGround = 150;  // boxes of 8 along the floor, seams between them
constexpr int kLedges = 150;
constexpr int kTriggers = 60;
constexpr float kStep = 0.02f;
constexpr float kRunSpeed = 10;
constexpr float kFall = 30;  // what the game's gravity adds to the downward speed per second
constexpr float kCourseEnd = 1100;  // where the runner is put back to the start
const Vector3 kStart{2, 1, 0};

struct BoxSpec {
    float x, y, w, h;
    bool trigger;
};

std::vector<BoxSpec> Level() {
    std::vector<BoxSpec> boxes;
    for (int i = 0; i < kGround; ++i) boxes.push_back({i * 8.0f + 4, -0.5f, 8, 1, false});
    for (int i = 0; i < kLedges; ++i) boxes.push_back({i * 8.0f + 4, 4.0f + static_cast<float>(i % 3), 3, 0.5f, false});
    for (int i = 0; i < kTriggers; ++i) boxes.push_back({i * 20.0f + 10, 1, 1, 2, true});
    return boxes;
}

struct Ray {
    Vector3 offset, direction;
    float length;
};
constexpr std::array<Ray, 6> kRays{{{{0, 0, 0}, {0, -1, 0}, 1.2f},
                                    {{-0.4f, 0, 0}, {0, -1, 0}, 1.2f},
                                    {{0.4f, 0, 0}, {0, -1, 0}, 1.2f},
                                    {{0, 0, 0}, {1, 0, 0}, 1.0f},
                                    {{0, 0, 0}, {0, 1, 0}, 1.5f},
                                    {{0, 0, 0}, {1, -1, 0}, 1.5f}}};

class OurWorld {
public:
    OurWorld() {
        for (const BoxSpec& b : Level()) {
            auto& o = engine::SceneObject::Create("box");
            o.GetTransform().SetPosition({b.x, b.y, 0});
            auto& box = o.Attach<engine::BoxCollider>();
            box.SetSize({b.w, b.h, 1});
            box.SetTrigger(b.trigger);
        }
        auto& runner = engine::SceneObject::Create("runner");
        runner.GetTransform().SetPosition(kStart);
        body_ = &runner.Attach<engine::RigidBody>();
        body_->SetRotationLocked(true);
        runner.Attach<engine::CapsuleCollider>();
    }
    // Google Benchmark builds the world again for each run; the last one must be gone.
    ~OurWorld() { engine::Engine::Reset(); }
    OurWorld(const OurWorld&) = delete;
    OurWorld& operator=(const OurWorld&) = delete;

    void Step() {
        const Vector3 v = body_->Velocity();
        body_->SetVelocity({kRunSpeed, v.y - kFall * kStep, 0});
        const Vector3 at = body_->Position();
        for (const Ray& r : kRays) {
            engine::PhysicsWorld::Raycast(at + r.offset, r.direction, r.length, hits_, ~engine::LayerMask{0});
        }
        engine::PhysicsWorld::Step();
    }

    void RestartIfAtTheEnd() {
        if (body_->Position().x > kCourseEnd) body_->SetPosition(kStart);
    }

private:
    engine::RigidBody* body_;
    std::array<engine::RayHit, 4> hits_;
};

class ClosestHit final : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override {
        hit = true;
        return fraction;
    }
    bool hit = false;
};

class BareWorld {
public:
    BareWorld() : world_(b2Vec2(0, 0)) {
        for (const BoxSpec& b : Level()) {
            b2BodyDef def;
            def.position.Set(b.x, b.y);
            b2Body* body = world_.CreateBody(&def);
            b2PolygonShape shape;
            shape.SetAsBox(b.w / 2, b.h / 2);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.friction = 0;
            fixture.isSensor = b.trigger;
            body->CreateFixture(&fixture);
        }
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(kStart.x, kStart.y);
        def.fixedRotation = true;
        def.allowSleep = false;
        runner_ = world_.CreateBody(&def);
        b2CircleShape top, bottom;
        top.m_radius = bottom.m_radius = 0.5f;
        top.m_p.Set(0, 0.5f);
        bottom.m_p.Set(0, -0.5f);
        b2PolygonShape middle;
        middle.SetAsBox(0.5f, 0.5f);
        for (const b2Shape* shape : std::array<const b2Shape*, 3>{&top, &bottom, &middle}) {
            b2FixtureDef fixture;
            fixture.shape = shape;
            fixture.density = 1;
            fixture.friction = 0;
            runner_->CreateFixture(&fixture);
        }
    }

    void Step() {
        const b2Vec2 v = runner_->GetLinearVelocity();
        runner_->SetLinearVelocity({kRunSpeed, v.y - kFall * kStep});
        const b2Vec2 at = runner_->GetPosition();
        for (const Ray& r : kRays) {
            ClosestHit closest;
            const b2Vec2 from{at.x + r.offset.x, at.y + r.offset.y};
            const Vector3 d = r.direction.Normalized() * r.length;
            world_.RayCast(&closest, from, {from.x + d.x, from.y + d.y});
            benchmark::DoNotOptimize(closest.hit);
        }
        world_.Step(kStep, 8, 3);
    }

    void RestartIfAtTheEnd() {
        if (runner_->GetPosition().x > kCourseEnd) runner_->SetTransform({kStart.x, kStart.y}, 0);
    }

private:
    b2World world_;
    b2Body* runner_;
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void PhysicsStepAgainstBareBox2D(benchmark::State& state) {
    OurWorld ours;
    BareWorld bare;
    // Warm up: contacts, trigger pairs and buffers reach their steady size.
    for (int i = 0; i < 500; ++i) {
        ours.Step();
        bare.Step();
    }
    double oursTotal = 0, bareTotal = 0;
    long long allocations = 0;
    for (auto _ : state) {
        ours.RestartIfAtTheEnd();
        bare.RestartIfAtTheEnd();
        const long long before = benchsupport::HeapAllocations();
        const auto t0 = Clock::now();
        ours.Step();
        const auto t1 = Clock::now();
        allocations += benchsupport::HeapAllocations() - before;
        bare.Step();
        const auto t2 = Clock::now();
        oursTotal += Seconds(t1 - t0);
        bareTotal += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const auto steps = static_cast<double>(state.iterations());
    state.counters["bare_us"] = bareTotal / steps * 1e6;
    state.counters["ratio"] = bareTotal > 0 ? oursTotal / bareTotal : 0;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
    if (allocations > 0) std::fprintf(stderr, "physics_bench: %lld allocations in steady steps\n", allocations);
}

}  // namespace

BENCHMARK(PhysicsStepAgainstBareBox2D)->UseManualTime()->Unit(benchmark::kMicrosecond);
