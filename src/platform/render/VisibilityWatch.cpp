#include "platform/render/VisibilityWatch.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/core/ResetRegistry.h"
#include "platform/render/Drawable.h"
#include "platform/render/ViewMatrix.h"
#include "platform/render/ViewVolume.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Screen.h"

namespace engine {
namespace {

struct WatchState {
    std::vector<VisibilityWatch*> running;
    Ref<Camera> camera;
};

WatchState& State() {
    static WatchState state;
    return state;
}

const bool kRegistered = ResetRegistry::Register("VisibilityWatch", [] {
    State().running.clear();
    State().camera = nullptr;
});
// After the late hooks and the camera brain, so the view is this frame's.
const int kSystem = Engine::AddSystem(FramePhase::Render, [] { VisibilityWatch::JudgeAll(); });

// The one the renderer picks: looked for again only when the one in use is gone.
Camera* ViewCamera() {
    WatchState& s = State();
    if (Camera* c = s.camera.Get(); c && c->IsRunning()) return c;
    s.camera = SceneManager::FindFirst<Camera>();
    return s.camera.Get();
}

void Gather(const Transform& at, std::vector<Ref<Drawable>>& into) {
    for (const auto& component : at.Object().Components()) {
        if (auto* drawable = dynamic_cast<Drawable*>(component.get())) into.emplace_back(*drawable);
    }
    for (const Transform* child : at.Children()) Gather(*child, into);
}

}  // namespace

void VisibilityWatch::JudgeAll() {
    WatchState& s = State();
    if (s.running.empty()) return;
    const Camera* camera = ViewCamera();
    if (!camera) {
        // Nothing is drawn, so nothing is seen. By index: a report may switch watches off.
        for (std::size_t i = 0; i < s.running.size(); ++i) s.running[i]->Report(false);
        return;
    }
    const Vector2 screen = ui::Screen::Size();
    const ViewVolume view(ViewProjection(*camera, screen.y > 0 ? screen.x / screen.y : camera->Aspect()));
    for (std::size_t i = 0; i < s.running.size(); ++i) s.running[i]->Judge(view);
}

void VisibilityWatch::OnCreate() {
    Component::OnCreate();
    Gather(GetTransform(), drawables_);
}

void VisibilityWatch::OnEnable() {
    Component::OnEnable();
    State().running.push_back(this);
}

void VisibilityWatch::OnDisable() {
    Component::OnDisable();
    auto& running = State().running;
    running.erase(std::remove(running.begin(), running.end(), this), running.end());
    Report(false);
}

void VisibilityWatch::Judge(const ViewVolume& view) {
    bool seen = false;
    for (const Ref<Drawable>& ref : drawables_) {
        const Drawable* drawable = ref.Get();
        if (drawable && drawable->IsRunning() && drawable->MayShowIn(view)) {
            seen = true;
            break;
        }
    }
    Report(seen);
}

void VisibilityWatch::Report(bool seen) {
    if (seen == seen_) return;
    seen_ = seen;
    // By index: a hook may add components to the object.
    const auto& components = Object().Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.IsRunning()) continue;
        seen ? c.OnBecameVisible() : c.OnBecameInvisible();
    }
}

}  // namespace engine
