/*
 * Lists a scene's objects, or just its parentless ones, as fresh vectors of raw pointers; the
 * scene keeps ownership.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/SceneObject.h"

namespace engine {

// Defaulted here because unique_ptr needs the complete SceneObject, which the header only
// forward-declares.
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::Objects() const {
    std::vector<SceneObject*> all;
    all.reserve(objects_.size());
    for (const auto& o : objects_) all.push_back(o.get());
    return all;
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_) {
        if (!o->GetTransform().Parent()) roots.push_back(o.get());
    }
    return roots;
}

}  // namespace engine
