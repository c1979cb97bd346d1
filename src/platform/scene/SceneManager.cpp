/*
 * Queues requests to load and unload scenes and carries them out later, in the order they were
 * made. Load and Unload only append to a pending list; RunPendingSceneOps takes that list and
 * passes each entry to RunLoad or RunUnload, which change the shared World state and then report
 * through the request's callback. Builders and pending requests live in a static SceneState, while
 * the loaded scenes, the active scene and the survivors' holder live in World. ClearScenes tears
 * down the World but leaves the builders registered.
 */
#include "platform/scene/SceneManager.h"

#include <exception>
#include <map>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/scene/Lifecycle.h"

namespace engine {
namespace {

// One queued request. The mode matters only to Load and sceneId only to UnloadById, which still
// carries the name for the warning in RunUnload.
struct PendingOp {
    enum class Kind { Load, UnloadByName, UnloadById } kind;
    std::string name;
    LoadMode mode = LoadMode::Single;
    int sceneId = 0;
    SceneManager::Done done;
};

struct SceneState {
    // The transparent std::less<> lets IsRegistered look up a string_view without making a string.
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<PendingOp> pending;
};

// A function-local static is built on first use, so Register also works from the static
// initialisers of other source files.
SceneState& State() {
    static SceneState state;
    return state;
}

void Finish(const PendingOp& op, bool ok) {
    if (op.done) op.done(ok);
}

// Makes the scene the one under construction while its builder runs. The previous value is put
// back afterwards, so a nested build returns to the outer one. A std::exception is logged and goes
// no further; objects made before it stay in the scene.
void Build(Scene& scene, const SceneManager::Builder& builder) {
    auto& w = detail::World();
    Scene* outer = w.building;
    w.building = &scene;
    try {
        // This scope closes before building is restored, and on a throw before the handler logs.
        detail::ConstructionScope scope;
        builder(scene);
    } catch (const std::exception& e) {
        Log::Error("Scene \"" + scene.Name() + "\" failed while being built: " + e.what());
    }
    w.building = outer;
}

void RemoveScene(Scene& scene) {
    auto& w = detail::World();
    detail::Lifecycle::DestroyScene(scene);
    // Compared before the erase below, which frees the scene and leaves the reference dangling.
    const bool wasActive = w.active == &scene;
    std::erase_if(w.scenes, [&](const auto& s) { return s.get() == &scene; });
    // The oldest remaining scene takes over. With A, B and C loaded and B active, removing B makes
    // A active, while removing C leaves B active.
    if (wasActive) w.active = w.scenes.empty() ? nullptr : w.scenes.front().get();
}

void RunLoad(const PendingOp& op) {
    auto& state = State();
    auto it = state.builders.find(op.name);
    if (it == state.builders.end()) {
        Log::Error("Scene \"" + op.name + "\" cannot be loaded: no scene of that name is registered");
        Finish(op, false);
        return;
    }
    const SceneManager::Builder builder = it->second;  // a builder may register scenes
    auto& w = detail::World();
    if (op.mode == LoadMode::Single) {
        // Roots of all loaded scenes are gathered first and destroyed in one call, before the
        // scenes that own them are cleared. Survivors have their own holder outside w.scenes, so
        // they are not collected.
        std::vector<SceneObject*> roots;
        for (const auto& scene : w.scenes) {
            for (SceneObject* root : scene->Roots()) roots.push_back(root);
        }
        detail::Lifecycle::DestroyNow(roots);
        w.scenes.clear();
        w.active = nullptr;
    }
    Scene& scene = detail::Lifecycle::NewScene(op.name);
    // An additive load takes the active place only when it is vacant: the first additive scene
    // becomes active, a second one does not. This comes before Build, so the builder already sees
    // the result.
    if (op.mode == LoadMode::Single || !w.active) w.active = &scene;
    Build(scene, builder);
    Finish(op, true);
}

void RunUnload(const PendingOp& op) {
    auto& w = detail::World();
    Scene* target = nullptr;
    for (const auto& scene : w.scenes) {
        // Two loads of one scene share a name, so only the id can pick a particular one; by name,
        // the first in the list wins.
        const bool match = op.kind == PendingOp::Kind::UnloadById ? scene->Id() == op.sceneId : scene->Name() == op.name;
        if (match) {
            target = scene.get();
            break;
        }
    }
    if (!target) {
        Log::Warning("Scene \"" + op.name + "\" cannot be unloaded: it is not loaded");
        Finish(op, false);
        return;
    }
    RemoveScene(*target);
    Finish(op, true);
}

}  // namespace

void SceneManager::Register(std::string name, Builder builder) { State().builders[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) { return State().builders.contains(name); }

void SceneManager::Load(std::string name, LoadMode mode, Done done) {
    State().pending.push_back({PendingOp::Kind::Load, std::move(name), mode, 0, std::move(done)});
}

void SceneManager::Unload(std::string name, Done done) {
    State().pending.push_back({PendingOp::Kind::UnloadByName, std::move(name), LoadMode::Single, 0, std::move(done)});
}

void SceneManager::Unload(const Scene& scene, Done done) {
    // Stores the id instead of a pointer, because the scene may be gone when the request runs; it
    // is then simply not found and done gets false.
    State().pending.push_back({PendingOp::Kind::UnloadById, scene.Name(), LoadMode::Single, scene.Id(), std::move(done)});
}

const std::string& SceneManager::ActiveName() {
    static const std::string none;
    Scene* active = Active();
    return active ? active->Name() : none;
}

Scene* SceneManager::Active() { return detail::World().active; }

void SceneManager::SetActive(Scene& scene) {
    // The survivors' holder can never become the active scene; such a call is ignored.
    if (&scene != &Survivors()) detail::World().active = &scene;
}

Scene* SceneManager::FindLoaded(std::string_view name) {
    for (const auto& scene : detail::World().scenes) {
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::Loaded() {
    std::vector<Scene*> loaded;
    for (const auto& scene : detail::World().scenes) loaded.push_back(scene.get());
    return loaded;
}

Scene& SceneManager::Survivors() {
    auto& w = detail::World();
    // Made on first demand and kept out of w.scenes, so Loaded, FindLoaded and RunUnload do not
    // see it.
    if (!w.survivors) w.survivors = std::make_unique<Scene>("Survivors", ++w.lastSceneId);
    return *w.survivors;
}

void SceneManager::VisitComponents(bool includeInactive, const std::function<bool(Component&)>& visit) {
    auto visitScene = [&](const Scene& scene) {
        for (SceneObject* object : scene.Objects()) {
            if (!includeInactive && !object->IsActiveInTree()) continue;
            // Unlike the scene and object lists, which are copies, this one is walked in place, so
            // visit must not add or remove components.
            for (const auto& c : object->Components()) {
                if (!includeInactive && !c->IsRunning()) continue;
                if (!visit(*c)) return false;
            }
        }
        return true;
    };
    for (Scene* scene : Loaded()) {
        // A visitor that stops the walk also skips the survivors.
        if (!visitScene(*scene)) return;
    }
    visitScene(Survivors());
}

namespace detail {

// Called by the frame loop at the start of every frame: the requests of earlier frames.
void RunPendingSceneOps() {
    auto& pending = State().pending;
    if (pending.empty()) return;
    std::vector<PendingOp> ops;
    // The swap leaves an empty list for requests made by builders and callbacks during this pass.
    // They wait for the next call, and the loop's vector is never changed under it.
    ops.swap(pending);
    for (const PendingOp& op : ops) {
        if (op.kind == PendingOp::Kind::Load) {
            RunLoad(op);
        } else {
            RunUnload(op);
        }
    }
}

void ClearScenes() {
    auto& w = World();
    std::vector<SceneObject*> roots;
    for (const auto& scene : w.scenes) {
        for (SceneObject* root : scene->Roots()) roots.push_back(root);
    }
    // Either holder may not exist yet. Both are read straight from World, since Survivors() would
    // create one just to clear it.
    for (Scene* holder : {w.survivors.get(), w.prototypes.get()}) {
        if (!holder) continue;
        for (SceneObject* root : holder->Roots()) roots.push_back(root);
    }
    Lifecycle::DestroyNow(roots);
    Lifecycle::FlushDestroyed();
    w = WorldState{};
    // Comes last so that requests queued during the teardown are dropped too.
    State().pending.clear();
}

}  // namespace detail
}  // namespace engine
