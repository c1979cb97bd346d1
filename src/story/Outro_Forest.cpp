/*
 * Clears the weather by finding what to hide at the moment of the call, by component type or by
 * name; only the clear sky is wired beforehand.
 */
#include "story/Outro_Forest.h"

#include "camera/CameraFollowParticle.h"
#include "effects/BackgroundSky.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "story/Ambience.h"

namespace {

// Goes through the loaded scenes in order and returns the first match, or null. Objects inactive
// in the tree are passed over, so fog already hidden is not found again.
engine::SceneObject* FindActiveByName(std::string_view name) {
    for (engine::Scene* scene : engine::SceneManager::Loaded()) {
        for (engine::SceneObject* object : scene->Objects()) {
            if (object->IsActiveInTree() && object->Name() == name) return object;
        }
    }
    return nullptr;
}

}  // namespace

void Outro_Forest::ClearWeather() {
    if (auto* rain = engine::SceneManager::FindFirst<CameraFollowParticle>()) rain->Object().Deactivate();
    if (auto* sky = engine::SceneManager::FindFirst<BackgroundSky>()) sky->Object().Deactivate();
    if (engine::SceneObject* fogs = FindActiveByName("Background Fogs")) fogs->Deactivate();
    if (engine::SceneObject* clear = clearSky.Get()) clear->Activate();
    SilenceAmbience();
}
