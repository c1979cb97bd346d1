// One physics step of a level-sized world through our layer, against the same world stepped
// with bare Box2D calls. Reports the time ratio and the heap allocations per step. The worlds
// are a made-up course, the same with moving pieces, and a shipped chapter 2 level built from
// its compiled data (ground, ice, triggers, its moving box and its wheel).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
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
// A shipped level has walls the runner would jump and pits it would cross: stopped by a wall, it
// is put over it; fallen out of the level, it starts again.
constexpr float kHop = 3;
constexpr float kHopHeight = 15;
constexpr float kFallenOut = -20;

float BoxBaseX(int i) { return i * 45.0f + 6; }
float CogX(int i) { return i * 45.0f + 28; }


struct BoxSpec {
    float x, y, w, h;
    bool trigger;
};

// A moving box goes by (dx, dy) each step, turning back every legSteps steps.
struct MoverSpec {
    float x, y, w, h, dx, dy;
    int legSteps;
};

struct CogSpec {
    float x, y, radius;
};

struct Course {
    std::vector<BoxSpec> boxes;
    std::vector<MoverSpec> movers;
    std::vector<CogSpec> cogs;
    Vector3 start;
    float end;  // where the runner is put back to the start
};

Course MadeUpCourse(bool movingPieces) {
    Course course{{}, {}, {}, kStart, kCourseEnd};
    for (int i = 0; i < kGround; ++i) course.boxes.push_back({i * 8.0f + 4, -0.5f, 8, 1, false});
    for (int i = 0; i < kLedges; ++i)
        course.boxes.push_back({i * 8.0f + 4, 4.0f + static_cast<float>(i % 3), 3, 0.5f, false});
    for (int i = 0; i < kTriggers; ++i) course.boxes.push_back({i * 20.0f + 10, 1, 1, 2, true});
    if (!movingPieces) return course;
    for (int i = 0; i < kMovingBoxes; ++i)
        course.movers.push_back({BoxBaseX(i), 2.5f, 3, 1, kBoxSpeed * kStep, 0, kLegSteps});
    for (int i = 0; i < kCogwheels; ++i) course.cogs.push_back({CogX(i), 1, kCogRadius});
    return course;
}

// A compiled level: solid ground and ice as boxes, every trigger kind as a trigger box of its
// placement's scale, moving boxes along their paths, wheels as trigger circles (turning).
Course ShippedCourse(const std::string& file) {
    std::ifstream in(file);
    const nlohmann::json data = nlohmann::json::parse(in).at("data");
    const auto& start = data.at("playerData").at("position");
    Course course{{}, {}, {}, {start[0].get<float>(), start[1].get<float>() + 1, 0}, 0};
    for (const auto& record : data.at("objectDatas")) {
        const std::string kind = record.at("template").get<std::string>();
        const auto& placements = record.at("tDatas");
        for (std::size_t i = 0; i < placements.size(); ++i) {
            const auto& at = placements[i].at("position");
            const auto& scale = placements[i].at("scale");
            const float x = at[0], y = at[1], w = scale[0], h = scale[1];
            const auto& options = record.at("optionValues")[i];
            course.end = std::max(course.end, x);
            if (kind == "Moving Box") {
                const float seconds = options.at("floatOption1");
                const auto& path = options.at("vectorOption1");
                const int legSteps = static_cast<int>(std::lround(seconds / kStep));
                course.movers.push_back({x, y, w, h, path[0].get<float>() / static_cast<float>(legSteps),
                                         path[1].get<float>() / static_cast<float>(legSteps), legSteps});
            } else if (kind == "Cogwheel" || kind == "Big Cogwheel") {
                course.cogs.push_back({x, y, (kind == "Cogwheel" ? 0.46f : 1.38f) * w});
            } else {
                course.boxes.push_back({x, y, w, h, kind.rfind("Ground", 0) != 0 && kind != "Ice"});
            }
        }
    }
    return course;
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
    explicit OurWorld(const Course& course) : course_(course) {
        for (const BoxSpec& b : course.boxes) {
            auto& o = engine::SceneObject::Create("box");
            o.GetTransform().SetPosition({b.x, b.y, 0});
            auto& box = o.Attach<engine::BoxCollider>();
            box.SetSize({b.w, b.h, 1});
            box.SetTrigger(b.trigger);
        }
        auto& runner = engine::SceneObject::Create("runner");
        runner.GetTransform().SetPosition(course.start);
        body_ = &runner.Attach<engine::RigidBody>();
        body_->SetRotationLocked(true);
        runner.Attach<engine::CapsuleCollider>();
        for (const MoverSpec& m : course.movers) {
            auto& o = engine::SceneObject::Create("moving box");
            o.GetTransform().SetPosition({m.x, m.y, 0});
            o.Attach<engine::RigidBody>().SetKinematic(true);
            o.Attach<engine::BoxCollider>().SetSize({m.w, m.h, 1});
            movers_.push_back(&o.GetTransform());
        }
        for (const CogSpec& c : course.cogs) {
            auto& o = engine::SceneObject::Create("cogwheel");
            o.GetTransform().SetPosition({c.x, c.y, 0});
            auto& wheel = o.Attach<engine::CapsuleCollider>();
            wheel.SetRadius(c.radius);
            wheel.SetHeight(2 * c.radius);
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
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            const MoverSpec& m = course_.movers[i];
            const float sign = (step_ / m.legSteps) % 2 == 0 ? 1.0f : -1.0f;
            movers_[i]->SetLocalPosition(movers_[i]->LocalPosition() + Vector3{sign * m.dx, sign * m.dy, 0});
        }
        ++step_;
        engine::PhysicsWorld::Step();
    }

    void RestartIfAtTheEnd() {
        const Vector3 at = body_->Position();
        if (at.x > course_.end || at.y < kFallenOut) {
            body_->SetPosition(course_.start);
        } else if (body_->Velocity().x < kRunSpeed / 2) {
            body_->SetPosition({at.x + kHop, course_.start.y + kHopHeight, 0});  // over a wall she would jump
        }
    }

private:
    const Course& course_;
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
    explicit BareWorld(const Course& course) : course_(course), world_(b2Vec2(0, 0)) {
        for (const BoxSpec& b : course.boxes) {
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
        def.position.Set(course.start.x, course.start.y);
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
        for (const MoverSpec& m : course.movers) {
            b2BodyDef boxDef;
            boxDef.type = b2_kinematicBody;
            boxDef.position.Set(m.x, m.y);
            b2Body* box = world_.CreateBody(&boxDef);
            b2PolygonShape shape;
            shape.SetAsBox(m.w / 2, m.h / 2);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.friction = 0;
            box->CreateFixture(&fixture);
            movers_.push_back(box);
        }
        for (const CogSpec& c : course.cogs) {
            b2BodyDef cogDef;
            cogDef.position.Set(c.x, c.y);
            b2CircleShape shape;
            shape.m_radius = c.radius;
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
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            const MoverSpec& m = course_.movers[i];
            const float perSecond = ((step_ / m.legSteps) % 2 == 0 ? 1.0f : -1.0f) / kStep;
            movers_[i]->SetLinearVelocity({m.dx * perSecond, m.dy * perSecond});
        }
        ++step_;
        world_.Step(kStep, 8, 3);
    }

    void RestartIfAtTheEnd() {
        const b2Vec2 at = runner_->GetPosition();
        if (at.x > course_.end || at.y < kFallenOut) {
            runner_->SetTransform({course_.start.x, course_.start.y}, 0);
        } else if (runner_->GetLinearVelocity().x < kRunSpeed / 2) {
            runner_->SetTransform({at.x + kHop, course_.start.y + kHopHeight}, 0);
        }
    }

private:
    const Course& course_;
    b2World world_;
    b2Body* runner_;
    std::vector<b2Body*> movers_;
    int step_ = 0;
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void StepAgainstBareBox2D(benchmark::State& state, const Course& course) {
    OurWorld ours(course);
    BareWorld bare(course);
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

void PhysicsStepAgainstBareBox2D(benchmark::State& state) { StepAgainstBareBox2D(state, MadeUpCourse(false)); }
void PhysicsStepWithMovingBoxesAndCogwheels(benchmark::State& state) {
    StepAgainstBareBox2D(state, MadeUpCourse(true));
}
// Chapter 2's last level, "Blue Echo Heart": its ferry and its big wheel among 60-odd bodies.
void PhysicsStepInChapterTwoLevel(benchmark::State& state) {
    StepAgainstBareBox2D(state, ShippedCourse(std::string(WISPRUN_STAGE_DATAS) + "/Chapter2/Level9.asset.json"));
}

}  // namespace

BENCHMARK(PhysicsStepAgainstBareBox2D)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepWithMovingBoxesAndCogwheels)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepInChapterTwoLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);
