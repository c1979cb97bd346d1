#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace engine {

enum class LoadMode { Single, Additive };

// Scenes are builders registered by name. Loads and unloads are asynchronous: they happen at
// the start of a later frame and then call back (false when the scene could not be loaded).
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using Done = std::function<void(bool ok)>;

    static void Register(std::string name, Builder builder);
    [[nodiscard]] static bool IsRegistered(std::string_view name);

    // Single mode destroys every loaded scene's objects except those that survive scene
    // changes; the new scene becomes the active one.
    static void Load(std::string name, LoadMode mode, Done done = {});
    // Unloads the first loaded scene of that name.
    static void Unload(std::string name, Done done = {});
    static void Unload(const Scene& scene, Done done = {});

    // The scene new objects go to; "" when none is loaded.
    [[nodiscard]] static const std::string& ActiveName();
    [[nodiscard]] static Scene* Active();
    static void SetActive(Scene& scene);
    [[nodiscard]] static Scene* FindLoaded(std::string_view name);
    // In load order, without the holder of survivors.
    [[nodiscard]] static std::vector<Scene*> Loaded();
    // Holds the objects that survive scene changes.
    [[nodiscard]] static Scene& Survivors();

    // Components of type T in the loaded scenes in scene order (survivors last), objects in
    // creation order. Only running components unless includeInactive.
    template <typename T>
    [[nodiscard]] static std::vector<T*> FindAll(bool includeInactive = false) {
        std::vector<T*> found;
        VisitComponents(includeInactive, [&](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) found.push_back(t);
            return true;
        });
        return found;
    }

    template <typename T>
    [[nodiscard]] static T* FindFirst(bool includeInactive = false) {
        T* found = nullptr;
        VisitComponents(includeInactive, [&](Component& c) {
            found = dynamic_cast<T*>(&c);
            return found == nullptr;
        });
        return found;
    }

private:
    // The visitor returns false to stop.
    static void VisitComponents(bool includeInactive, const std::function<bool(Component&)>& visit);
};

}  // namespace engine
