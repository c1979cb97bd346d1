/*
 * Creates scene objects and applies changes to their activity, scene and lifetime, leaving most of
 * the work to detail::Lifecycle. Creation settles the owning scene first, then has Lifecycle make
 * the object there. Destroy only sets a flag and queues the object in World, so it stays usable
 * for now.
 */
#include "platform/scene/SceneObject.h"

#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneManager.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene& scene)
    : name_(std::move(name)),
      scene_(&scene),
      id_(liveness::Acquire()),
      instanceId_(++detail::World().lastInstanceId) {}

SceneObject::~SceneObject() {
    // Components first: their destructors may still look at the object.
    components_.clear();
    liveness::Release(id_);
}

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->Object().OwnerScene() : detail::Lifecycle::SceneForNewObjects();
    SceneObject& object = detail::Lifecycle::NewObject(std::move(name), scene);
    if (parent) object.transform_.SetParent(parent, false);
    return object;
}

SceneObject& SceneObject::CreateApart(std::string name) {
    auto& w = detail::World();
    Scene* outer = w.building;
    // Hides the scene being built while the target scene is chosen, then restores it so the
    // construction in progress carries on.
    w.building = nullptr;
    Scene& scene = detail::Lifecycle::SceneForNewObjects();
    w.building = outer;
    return detail::Lifecycle::NewObject(std::move(name), scene, true);
}

void SceneObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    transform_.NotifyWatches();
}

void SceneObject::Activate(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent only the object's own flag changes, and no refresh is needed.
    if (detail::Lifecycle::ShouldBeActiveInTree(*this) != activeInTree_) detail::Lifecycle::Refresh(*this);
}

void SceneObject::SurviveSceneChanges() {
    // Moves from the root, because a hierarchy must stay within one scene.
    detail::Lifecycle::MoveToScene(transform_.Root().Object(), SceneManager::Survivors());
}

bool SceneObject::SurvivesSceneChanges() const { return scene_ == &SceneManager::Survivors(); }

void SceneObject::Destroy() {
    // Repeated calls queue the object once.
    if (destroyPending_ || dying_) return;
    destroyPending_ = true;
    detail::World().objectsToDestroy.emplace_back(this);
}

namespace detail {
void Attached(Component& component) { Lifecycle::Attach(component); }
}  // namespace detail

}  // namespace engine
