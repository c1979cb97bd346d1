#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Liveness.h"
#include "platform/scene/Transform.h"

namespace engine {

class Scene;

namespace detail {
void Attached(Component& component);
}

// A thing in a scene: a name, a layer, a tag, an active flag, one transform and components.
// Objects are owned by their scene; everything else holds them through Ref.
class SceneObject {
public:
    // Makes an object in the scene being built, else in the active scene; under `parent` when
    // given (and then in the parent's scene).
    static SceneObject& Create(std::string name = "Scene Object", Transform* parent = nullptr);
    // Makes an object in the active scene that is no part of a construction in progress: its
    // components' hooks run as they are attached even while a scene or template is being built.
    static SceneObject& CreateApart(std::string name);

    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool HasTag(std::string_view tag) const { return tag_ == tag; }
    [[nodiscard]] int Layer() const { return layer_; }
    void SetLayer(int layer);

    [[nodiscard]] Transform& GetTransform() { return transform_; }
    [[nodiscard]] const Transform& GetTransform() const { return transform_; }
    [[nodiscard]] Scene& OwnerScene() const { return *scene_; }
    [[nodiscard]] LiveId Identity() const { return id_; }
    // Unique for the run, never reused.
    [[nodiscard]] long long InstanceId() const { return instanceId_; }
    // The template this object's hierarchy was built from, or empty.
    [[nodiscard]] const std::string& TemplateAddress() const { return templateAddress_; }

    // Its own flag; the object runs only when it and all its ancestors are active.
    [[nodiscard]] bool IsActive() const { return activeSelf_; }
    [[nodiscard]] bool IsActiveInTree() const { return activeInTree_; }
    // Enable and disable hooks of the affected components run before this returns.
    void Activate(bool active = true);
    void Deactivate() { Activate(false); }

    // Moves the object's whole hierarchy out of the scenes, so a single-mode load keeps it.
    void SurviveSceneChanges();
    [[nodiscard]] bool SurvivesSceneChanges() const;

    // Destroys the object and its children at the end of the frame.
    void Destroy();
    [[nodiscard]] bool IsDestroyPending() const { return destroyPending_; }

    template <typename T, typename... Args>
    T& Attach(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        owned->object_ = this;
        owned->passHooks_ = Component::PassHooksOf<T>();
        components_.push_back(std::move(owned));
        detail::Attached(component);
        return component;
    }

    // The first component of type T on this object (destroyed ones excluded), or null.
    template <typename T>
    [[nodiscard]] T* Find() const {
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <typename T>
    [[nodiscard]] std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
        return found;
    }

    // Depth first, this object included.
    template <typename T>
    [[nodiscard]] T* FindInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInTree_) return nullptr;
        if (T* t = Find<T>()) return t;
        for (Transform* child : transform_.Children()) {
            if (T* t = child->Object().FindInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <typename T>
    [[nodiscard]] T* FindInParents() const {
        for (const Transform* t = &transform_; t; t = t->Parent()) {
            if (T* found = t->Object().Find<T>()) return found;
        }
        return nullptr;
    }

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend struct detail::Lifecycle;
    friend class Transform;
    friend class Scene;
    SceneObject(std::string name, Scene& scene);

    std::string name_;
    std::string tag_ = "Untagged";
    std::string templateAddress_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInTree_ = true;
    bool destroyPending_ = false;
    bool dying_ = false;  // in the middle of being destroyed: never active again
    bool marked_ = false;  // scratch flag of batch operations
    bool underConstruction_ = false;  // its components' hooks wait for the construction to end
    Scene* scene_;
    LiveId id_;
    long long instanceId_;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
