#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "particles/VfxCaller.h"
#include "content/templates/EffectTemplates.h"
#include "content/templates/PlayerTemplate.h"
#include "platform/assets/Assets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerCharacter.h"

namespace testsupport {

// Calls back in every physics step; made after the character, it sees her step's results before
// the world moves her.
class StepWatcher : public engine::Component {
public:
    explicit StepWatcher(std::function<void()> watch) : watch_(std::move(watch)) {}
    void OnPhysicsStep() override { watch_(); }

private:
    std::function<void()> watch_;
};

// Notes where an effect caller's copies wake, through each copy's wake-up wiring.
class EffectWatch {
public:
    explicit EffectWatch(const InGame::VfxCaller& caller) {
        for (const auto& copy : caller.Pool()->PooledObjectList()) {
            InGame::ParticleVfx* vfx = copy.Get();
            vfx->wakeUpEvent.Add([this, vfx] { places.push_back(vfx->GetTransform().Position()); });
        }
    }
    std::vector<engine::Vector3> places;
};

// A level made of boxes and the heroine from her template. Every frame lasts one physics step.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        content::RegisterEffectTemplates();
        content::RegisterPlayerTemplate();
        PlayerCharacter::SetNowInPlay(true);
    }
    void TearDown() override { engine::Engine::Reset(); }

    // A solid box from (left, bottom) to (right, top).
    static engine::BoxCollider& Block(const std::string& name, float left, float bottom, float right, float top,
                                      bool trigger = false) {
        auto& o = engine::SceneObject::Create(name);
        o.GetTransform().SetPosition({(left + right) / 2, (bottom + top) / 2, 0});
        auto& box = o.Attach<engine::BoxCollider>();
        box.SetSize({right - left, top - bottom, 1});
        box.SetTrigger(trigger);
        return box;
    }

    // Her feet at `feet`; the level is stepped once first so that her first probes see it.
    PlayerCharacter& Spawn(engine::Vector3 feet, bool faceLeft = false) {
        Steps(1);
        engine::SceneObject* root = engine::Assets::Spawn("Player");
        root->GetTransform().SetPosition(feet);
        character = root->Find<PlayerCharacter>();
        if (faceLeft) character->SetIsFaceLeft(true);
        return *character;
    }

    void Watch(std::function<void()> watch) {
        engine::SceneObject::Create("Watcher").Attach<StepWatcher>(std::move(watch));
    }

    static void Steps(int count) {
        for (int i = 0; i < count; ++i) engine::Engine::RunFrame(engine::Time::kStepSeconds);
    }
    static void Seconds(double seconds) { Steps(static_cast<int>(seconds / engine::Time::kStepSeconds + 0.5)); }

    // Steps until `done` holds, at most `limit` steps; returns the steps taken.
    static int StepUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            Steps(1);
            if (done()) return i;
        }
        ADD_FAILURE() << "never happened within " << limit << " steps";
        return limit;
    }

    [[nodiscard]] engine::Vector3 Feet() const { return character->Rigidbody()->Position(); }

    PlayerCharacter* character = nullptr;
};

}  // namespace testsupport
