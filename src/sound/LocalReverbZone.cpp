#include "sound/LocalReverbZone.h"

#include "platform/audio/ReverbZone.h"
#include "platform/scene/SceneObject.h"

void LocalReverbZone::OnCreate() { Apply(); }

void LocalReverbZone::Run() {
    running_ = true;
    Apply();
}

void LocalReverbZone::Restart() {
    running_ = false;
    Apply();
}

void LocalReverbZone::Apply() {
    if (auto* zone = Object().Find<engine::ReverbZone>()) zone->SetEnabled(running_);
}
