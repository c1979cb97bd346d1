/*
 * Walks the active part of an object's subtree, children first, and ends the particle effects
 * still alive there.
 */
#include "pool/SleepingEffects.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"

namespace ObjectPoolSystem {

void FinishEffectsBelow(engine::SceneObject& object) {
    if (!object.IsActive()) return;  // asleep already: nothing below plays
    for (engine::Transform* child : object.GetTransform().Children()) FinishEffectsBelow(child->Object());
    bool selfDeactivating = false;
    for (engine::ParticleSystem* system : object.FindAll<engine::ParticleSystem>()) {
        if (!system->IsAlive()) continue;
        system->Stop();
        system->Clear();
        selfDeactivating = selfDeactivating || system->main.stopAction == engine::ParticleStopAction::Deactivate;
    }
    // Held back until the loop is done, so every live system found is stopped and cleared before
    // the object is switched off.
    if (selfDeactivating) object.Deactivate();
}

}  // namespace ObjectPoolSystem
