#pragma once

// The engine's bookkeeping of objects and components. Only the engine layer includes this.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/HookList.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace engine::detail {

struct WorldState {
    std::vector<std::unique_ptr<Scene>> scenes;  // load order
    std::unique_ptr<Scene> survivors;
    std::unique_ptr<Scene> prototypes;  // inert: templates loaded as assets
    Scene* active = nullptr;
    Scene* building = nullptr;  // the scene whose builder runs now
    int lastSceneId = 0;
    long long lastInstanceId = 0;

    std::uint64_t lastSequence = 0;
    std::array<HookList, static_cast<std::size_t>(PassHook::Count)> passes;
    std::vector<Ref<Component>> firstFrameQueue;
    std::vector<Ref<Component>> firstFramesRunning;  // swapped with the queue: both keep capacity
    std::vector<Ref<SceneObject>> objectsToDestroy;
    std::vector<Ref<Component>> componentsToDestroy;

    int constructionDepth = 0;
    std::vector<Component*> constructed;  // waiting for their hooks until construction ends
    std::vector<Ref<SceneObject>> constructedObjects;
};

WorldState& World();

struct Lifecycle {
    // Objects made while a construction scope is open belong to that construction.
    static SceneObject& NewObject(std::string name, Scene& scene, bool apart = false);
    static Scene& SceneForNewObjects();
    static Scene& NewScene(std::string name);
    static void Attach(Component& component);

    // Brings a component's hooks in line with its state: creation once its object is active
    // in the hierarchy, enable while it runs, disable when it stops running.
    static void Sync(Component& component);
    // Recomputes the active-in-hierarchy flags of a subtree, then syncs its components.
    static void Refresh(SceneObject& root);
    static bool ShouldBeActiveInTree(const SceneObject& object);
    static void MarkTemplate(SceneObject& root, std::string address) { root.templateAddress_ = std::move(address); }

    // Disable, then destroy hooks, then the objects and their children are gone.
    static void DestroyNow(const std::vector<SceneObject*>& roots);
    static void DestroyNow(Component& component);
    static void DestroyScene(Scene& scene);
    static void FlushDestroyed();
    // Drops the holes the frame left in the pass lists.
    static void Compact();
    static void MoveToScene(SceneObject& root, Scene& target);

    // Takes a running component out of its frame and late-frame passes, or puts it back.
    static void SetResting(Component& component, bool resting);

    static void RunFirstFrames();
    static void EndConstruction();

    static void CallOnFrame(Component& c) { c.OnFrame(); }
    static void CallOnPhysicsStep(Component& c) { c.OnPhysicsStep(); }
    static void CallOnLateFrame(Component& c) { c.OnLateFrame(); }

    // Runs `hook`, in creation order, on each component with that pass hook that is running
    // and had its first frame when the pass reaches it. One attached during the pass has not.
    template <typename Hook>
    static void RunPass(PassHook pass, Hook hook) {
        const HookList& list = World().passes[static_cast<std::size_t>(pass)];
        for (std::size_t i = 0; i < list.Size();) {
            const auto [sequence, c] = list[i];
            const std::size_t insertions = list.Insertions();
            if (c && c->started_) hook(*c);
            i = list.Insertions() == insertions ? i + 1 : list.After(sequence);
        }
    }

private:
    static void CollectTree(SceneObject& root, std::vector<SceneObject*>& out);
    // Enable-hooked components sit in the lists of their pass hooks.
    static void JoinPasses(Component& component);
    static void LeavePasses(Component& component);
    static std::uint8_t HooksInPasses(const Component& component);
};

// Hooks of components attached inside a construction scope wait until the outermost scope
// ends, so a creation handler already sees the whole built hierarchy.
class ConstructionScope {
public:
    ConstructionScope() { ++World().constructionDepth; }
    ~ConstructionScope() {
        if (--World().constructionDepth == 0) Lifecycle::EndConstruction();
    }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace engine::detail
