/*
 * Remembers one character for the whole program, holding its scene object and looking up the
 * transform anew on each query.
 */
#include "camera/CharacterTracker.h"

#include "platform/core/ResetRegistry.h"
#include "platform/scene/SceneObject.h"

namespace CameraSystem {
namespace {

// Built on first use, so the order of static initialisation across files does not matter.
engine::Ref<engine::SceneObject>& Character() {
    static engine::Ref<engine::SceneObject> character;
    return character;
}

const bool kRegistered = engine::ResetRegistry::Register("CameraSystem::CharacterTracker", [] { Character().Reset(); });

}  // namespace

void CharacterTracker::Track(engine::Transform* character) {
    Character() = character ? engine::Ref<engine::SceneObject>(character->Object()) : engine::Ref<engine::SceneObject>();
}

engine::Transform* CharacterTracker::Tracked() {
    engine::SceneObject* character = Character().Get();
    return character ? &character->GetTransform() : nullptr;
}

}  // namespace CameraSystem
