/*
 * Builds a pool from the effect template on creation and passes each play request to it. Without a
 * template the pool stays null and later calls do nothing.
 */
#include "particles/VfxCaller.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace InGame {

void VfxCaller::OnCreate() {
    engine::Component::OnCreate();
    ParticleVfx* source = vfxTemplate.Get();
    if (!source) {
        engine::Log::Warning("Effect caller \"" + Object().Name() + "\" has no effect to play");
        return;
    }
    // Template, count and sharing flag are read here alone; changing the fields later leaves this
    // pool as built.
    _pool = std::make_unique<ObjectPoolSystem::ObjectPool<ParticleVfx>>(*source, num, isGlobal, nullptr, false);
}

void VfxCaller::Call(const engine::Transform& t) { CallWithPositionAndRotation(t.Position(), engine::Quaternion::Identity()); }

void VfxCaller::CallWithPositionAndRotation(engine::Vector3 position, engine::Quaternion rotation) {
    if (_pool) _pool->WakeUpAndSetPosition(position, rotation);
}

}  // namespace InGame
