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
#include "platform/scene/Transform.h"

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
// The moving pieces' case: boxes sliding back and forth at 3 units a second over 4 units, and
// cogwheels, whose deadly wheels are trigger circles in the runner's way; one of each every 45
// units, about five of each in a level of 200.
constexpr int kMovingBoxes = 24;
constexpr int kCogwheels = 24;
constexpr float kBoxSpeed = 3;
constexpr int kLegSteps = 67;  // 4 units at 3 units a second
constexpr float kCogRadius = 0.7f;

float BoxBaseX(int i) { return i * 45.0f + 6; }
float CogX(int i) { return i * 45.0f + 28; }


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
    explicit OurWorld(bool movingPieces = false) {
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
        if (!movingPieces) return;
        for (int i = 0; i < kMovingBoxes; ++i) {
            auto& o = engine::SceneObject::Create("moving box");
            o.GetTransform().SetPosition({BoxBaseX(i), 2.5f, 0});
            o.Attach<engine::RigidBody>().SetKinematic(true);
            o.Attach<engine::BoxCollider>().SetSize({3, 1, 1});
            movers_.push_back(&o.GetTransform());
        }
        for (int i = 0; i < kCogwheels; ++i) {
            auto& o = engine::SceneObject::Create("cogwheel");
            o.GetTransform().SetPosition({CogX(i), 1, 0});
            auto& wheel = o.Attach<engine::CapsuleCollider>();
            wheel.SetRadius(kCogRadius);
            wheel.SetHeight(2 * kCogRadius);
            wheel.SetTrigger(true);
        }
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
        // As the boxes' tweens do: each box's transform moves, and its body follows.
        const float dx = ((step_ / kLegSteps) % 2 == 0 ? kBoxSpeed : -kBoxSpeed) * kStep;
        for (engine::Transform* box : movers_) box->SetLocalPosition(box->LocalPosition() + Vector3{dx, 0, 0});
        ++step_;
        engine::PhysicsWorld::Step();
    }

    void RestartIfAtTheEnd() {
        if (body_->Position().x > kCourseEnd) body_->SetPosition(kStart);
    }

private:
    engine::RigidBody* body_;
    std::array<engine::RayHit, 4> hits_;
    std::vector<engine::Transform*> movers_;
    int step_ = 0;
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
    explicit BareWorld(bool movingPieces = false) : world_(b2Vec2(0, 0)) {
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
        if (!movingPieces) return;
        for (int i = 0; i < kMovingBoxes; ++i) {
            b2BodyDef boxDef;
            boxDef.type = b2_kinematicBody;
            boxDef.position.Set(BoxBaseX(i), 2.5f);
            b2Body* box = world_.CreateBody(&boxDef);
            b2PolygonShape shape;
            shape.SetAsBox(1.5f, 0.5f);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.friction = 0;
            box->CreateFixture(&fixture);
            movers_.push_back(box);
        }
        for (int i = 0; i < kCogwheels; ++i) {
            b2BodyDef cogDef;
            cogDef.position.Set(CogX(i), 1);
            b2CircleShape shape;
            shape.m_radius = kCogRadius;
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.isSensor = true;
            world_.CreateBody(&cogDef)->CreateFixture(&fixture);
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
        const float vx = (step_ / kLegSteps) % 2 == 0 ? kBoxSpeed : -kBoxSpeed;
        for (b2Body* box : movers_) box->SetLinearVelocity({vx, 0});
        ++step_;
        world_.Step(kStep, 8, 3);
    }

    void RestartIfAtTheEnd() {
        if (runner_->GetPosition().x > kCourseEnd) runner_->SetTransform({kStart.x, kStart.y}, 0);
    }

private:
    b2World world_;
    b2Body* runner_;
    std::vector<b2Body*> movers_;
    int step_ = 0;
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void StepAgainstBareBox2D(benchmark::State& state, bool movingPieces) {
    OurWorld ours(movingPieces);
    BareWorld bare(movingPieces);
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

void PhysicsStepAgainstBareBox2D(benchmark::State& state) { StepAgainstBareBox2D(state, false); }
void PhysicsStepWithMovingBoxesAndCogwheels(benchmark::State& state) { StepAgainstBareBox2D(state, true); }

}  // namespace

BENCHMARK(PhysicsStepAgainstBareBox2D)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepWithMovingBoxesAndCogwheels)->UseManualTime()->Unit(benchmark::kMicrosecond);
