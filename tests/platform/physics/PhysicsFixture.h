#pragma once

#include <array>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"

namespace testsupport {

// Notes "<receiver> <kind> <other collider's object>" for every trigger report.
class TriggerRecorder : public engine::Component {
public:
    TriggerRecorder(std::vector<std::string>& journal, std::string name, bool stays = true)
        : journal_(&journal), name_(std::move(name)), stays_(stays) {}
    void OnTriggerEnter(engine::Collider& other) override { Note("enter", other); }
    void OnTriggerStay(engine::Collider& other) override {
        if (stays_) Note("stay", other);
    }
    void OnTriggerExit(engine::Collider& other) override { Note("exit", other); }

private:
    void Note(const char* kind, engine::Collider& other) {
        journal_->push_back(name_ + " " + kind + " " + other.Object().Name());
    }
    std::vector<std::string>* journal_;
    std::string name_;
    bool stays_;
};

// Sets a body's velocity before every step, with a pull down as the game's gravity would.
class Runner : public engine::Component {
public:
    Runner(engine::Vector3 velocity, float fall = 0) : velocity_(velocity), fall_(fall) {}
    void OnPhysicsStep() override {
        auto* body = Object().Find<engine::RigidBody>();
        const float vy = fall_ == 0 ? velocity_.y : body->Velocity().y - fall_ * engine::Time::StepSeconds();
        body->SetVelocity({velocity_.x, vy, 0});
    }
    engine::Vector3 velocity_;
    float fall_;
};

// Members outlive the engine reset that ends each test, which still calls hooks.
class PhysicsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Engine::Reset(); }

    static void Steps(int count) {
        for (int i = 0; i < count; ++i) engine::Engine::RunFrame(engine::Time::kStepSeconds);
    }

    static engine::BoxCollider& Box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                                    engine::Transform* parent = nullptr) {
        auto& o = engine::SceneObject::Create(name, parent);
        o.GetTransform().SetLocalPosition(position);
        auto& box = o.Attach<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    static engine::BoxCollider& Trigger(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                                        engine::Transform* parent = nullptr) {
        auto& box = Box(name, position, size, parent);
        box.SetTrigger(true);
        return box;
    }

    // An upright capsule of radius 0.5 and height 2 on a dynamic body that never turns.
    static engine::RigidBody& CapsuleBody(const std::string& name, engine::Vector3 position) {
        auto& o = engine::SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        auto& body = o.Attach<engine::RigidBody>();
        body.SetRotationLocked(true);
        o.Attach<engine::CapsuleCollider>();
        return body;
    }

    std::vector<std::string> j;
};

// Every layer, for ray casts that look at everything.
inline constexpr engine::LayerMask kAllLayers = ~engine::LayerMask{0};

// The distance to the first collider along the ray, or -1.
inline float FirstHit(engine::Vector3 origin, engine::Vector3 direction) {
    std::array<engine::RayHit, 1> hit{};
    return engine::PhysicsWorld::Raycast(origin, direction, 50, hit, kAllLayers) == 1 ? hit[0].distance : -1;
}

}  // namespace testsupport
