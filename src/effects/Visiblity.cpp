#include "effects/Visiblity.h"

#include "platform/camera/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/ViewMatrix.h"
#include "platform/render/ViewVolume.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "stage/ClearZoneKey.h"

void Visiblity::OnCreate() {
    engine::Component::OnCreate();
    renderer_ = Object().Find<engine::Drawable>();
}

void Visiblity::OnLateFrame() {
    engine::Component::OnLateFrame();
    Tell(InView());
}

void Visiblity::OnDisable() {
    engine::Component::OnDisable();
    Tell(false);
}

bool Visiblity::InView() {
    const engine::Drawable* renderer = renderer_.Get();
    if (!renderer || !renderer->IsRunning()) return false;
    // The world is drawn from the first running camera, as the renderer picks it.
    if (const engine::Camera* c = camera_.Get(); !c || !c->IsRunning()) camera_ = engine::SceneManager::FindFirst<engine::Camera>();
    const engine::Camera* camera = camera_.Get();
    if (!camera || !camera->IsRunning()) return false;
    return renderer->MayShowIn(engine::ViewVolume(engine::ViewProjection(*camera, camera->Aspect())));
}

void Visiblity::Tell(bool seen) {
    if (seen == seen_) return;
    seen_ = seen;
    if (stage::ClearZoneKey* k = key.Get()) k->SetNowVisible(seen);
}
