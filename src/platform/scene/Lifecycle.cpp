/*
 * Drives objects and components from creation to destruction over one shared WorldState. Changes
 * in state end in Sync, which compares a component's flags with what it should be and calls the
 * create, enable or disable hook that is due. Refresh does this for a subtree after recomputing
 * its active flags, and EndConstruction for what a construction scope held back. Destruction
 * requests wait in queues until FlushDestroyed runs them in batches. Since hooks can call back in
 * here, flags are set before the hook they stand for, and queues are swapped out before they are
 * walked.
 */
#include "platform/scene/Lifecycle.h"

#include <algorithm>
#include <memory>

#include "platform/core/Log.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneManager.h"

namespace engine::detail {

WorldState& World() {
    static WorldState world;
    return world;
}

SceneObject& Lifecycle::NewObject(std::string name, Scene& scene, bool apart) {
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name), scene));
    SceneObject& object = *owned;
    object.activeInTree_ = !scene.inert_;
    // Marking the object makes Attach hold back its components' hooks until EndConstruction; an
    // object made `apart` gets them at once even inside a scope.
    if (World().constructionDepth > 0 && !apart) {
        object.underConstruction_ = true;
        World().constructedObjects.emplace_back(&object);
    }
    scene.objects_.push_back(std::move(owned));
    return object;
}

// The scene being built wins over the active one, and with neither an empty scene is made and
// becomes active.
Scene& Lifecycle::SceneForNewObjects() {
    auto& w = World();
    if (w.building) return *w.building;
    if (!w.active) w.active = &NewScene("Untitled");
    return *w.active;
}

Scene& Lifecycle::NewScene(std::string name) {
    auto& w = World();
    w.scenes.push_back(std::make_unique<Scene>(std::move(name), ++w.lastSceneId));
    return *w.scenes.back();
}

void Lifecycle::Attach(Component& component) {
    auto& w = World();
    component.id_ = liveness::Acquire();
    component.sequence_ = ++w.lastSequence;
    if (component.object_->underConstruction_) {
        component.constructing_ = true;
        w.constructed.push_back(&component);
    } else {
        Sync(component);
    }
}

// Safe to repeat: enableHooked_ records which of enable and disable was called last, so a call
// without a change of state does nothing.
void Lifecycle::Sync(Component& c) {
    if (c.destroyed_ || c.constructing_) return;
    const SceneObject& object = *c.object_;
    if (!c.created_ && object.activeInTree_) {
        c.created_ = true;
        c.OnCreate();
        if (c.destroyed_) return;
    }
    // Read after OnCreate, since that hook may have enabled or disabled the component.
    const bool running = c.IsRunning();
    if (running && !c.enableHooked_) {
        c.enableHooked_ = true;
        // Joined before OnEnable, so if that hook disables the component, the nested Sync finds it
        // in the lists and can take it out.
        JoinPasses(c);
        if (c.resting_) c.restingSince_ = Time::Now();  // it missed nothing while it was off
        if (!c.started_ && !c.queuedForFirstFrame_) {
            c.queuedForFirstFrame_ = true;
            World().firstFrameQueue.emplace_back(&c);
        }
        c.OnEnable();
    } else if (!running && c.enableHooked_) {
        c.enableHooked_ = false;
        LeavePasses(c);
        c.OnDisable();
    }
}

// Resting masks out the frame and late-frame bits: with all three hooks, bits 1 | 2 | 4 = 7, a
// resting component keeps 1, the physics step.
std::uint8_t Lifecycle::HooksInPasses(const Component& c) {
    constexpr auto kRested = static_cast<std::uint8_t>(Bit(PassHook::Frame) | Bit(PassHook::LateFrame));
    return c.resting_ ? static_cast<std::uint8_t>(c.passHooks_ & ~kRested) : c.passHooks_;
}

void Lifecycle::JoinPasses(Component& c) {
    auto& passes = World().passes;
    const std::uint8_t hooks = HooksInPasses(c);
    for (std::size_t p = 0; p < passes.size(); ++p) {
        if (hooks & Bit(static_cast<PassHook>(p))) passes[p].Join(c, c.sequence_);
    }
}

void Lifecycle::LeavePasses(Component& c) {
    auto& passes = World().passes;
    const std::uint8_t hooks = HooksInPasses(c);
    for (std::size_t p = 0; p < passes.size(); ++p) {
        if (hooks & Bit(static_cast<PassHook>(p))) passes[p].Leave(c.sequence_);
    }
}

void Lifecycle::SetResting(Component& c, bool resting) {
    // Leave must see the old flag and Join the new one, because HooksInPasses depends on resting_.
    // Setting the flag first would leave entries behind when rest begins.
    if (c.enableHooked_) LeavePasses(c);
    c.resting_ = resting;
    if (c.enableHooked_) JoinPasses(c);
}

// Lists each parent before its children; Refresh depends on that order.
void Lifecycle::CollectTree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform_.Children()) CollectTree(child->Object(), out);
}

bool Lifecycle::ShouldBeActiveInTree(const SceneObject& o) {
    const Transform* parent = o.transform_.Parent();
    return o.activeSelf_ && !o.dying_ && !o.scene_->inert_ && (!parent || parent->Object().activeInTree_);
}

namespace {

// The lists one Refresh works on, kept with their capacity so activating and deactivating in
// steady play allocates nothing. Hooks may refresh other trees inside a refresh: one set per
// depth.
struct RefreshLists {
    std::vector<SceneObject*> tree;
    std::vector<char> wasActive;
};

class RefreshScratch {
public:
    RefreshScratch() {
        auto& pool = Pool();
        // Each set sits behind its own pointer, so a nested refresh that grows the pool does not
        // move the lists an outer one is still walking.
        if (Depth() == pool.size()) pool.push_back(std::make_unique<RefreshLists>());
        lists_ = pool[Depth()++].get();
        lists_->tree.clear();
        lists_->wasActive.clear();
    }
    ~RefreshScratch() { --Depth(); }
    RefreshScratch(const RefreshScratch&) = delete;
    RefreshScratch& operator=(const RefreshScratch&) = delete;
    RefreshLists& operator*() const { return *lists_; }

private:
    static std::vector<std::unique_ptr<RefreshLists>>& Pool() {
        static std::vector<std::unique_ptr<RefreshLists>> pool;
        return pool;
    }
    static std::size_t& Depth() {
        static std::size_t depth = 0;
        return depth;
    }
    RefreshLists* lists_;
};

}  // namespace

// Works in three steps: settle all flags, stop the routines of objects that just went inactive,
// then sync. A hook therefore sees the whole subtree in its new state, not half of it.
void Lifecycle::Refresh(SceneObject& root) {
    const RefreshScratch scratch;
    std::vector<SceneObject*>& tree = (*scratch).tree;
    CollectTree(root, tree);
    std::vector<char>& wasActive = (*scratch).wasActive;
    wasActive.resize(tree.size());
    for (std::size_t i = 0; i < tree.size(); ++i) {
        SceneObject& o = *tree[i];
        wasActive[i] = o.activeInTree_;
        // Reads the parent's flag, which is already updated because parents come first in the tree
        // list.
        o.activeInTree_ = ShouldBeActiveInTree(o);
    }
    for (std::size_t i = 0; i < tree.size(); ++i) {
        if (!wasActive[i] || tree[i]->activeInTree_) continue;
        for (const auto& c : tree[i]->components_) RoutineScheduler::Get().StopAllOf(*c);
    }
    for (SceneObject* o : tree) {
        // By index: a hook may attach components.
        for (std::size_t k = 0; k < o->components_.size(); ++k) Sync(*o->components_[k]);
    }
}

// Takes the whole batch through each stage before the next: all disable hooks, then all destroy
// hooks, then release and deletion. Roots must not repeat or nest, since dying_ is set only after
// collecting and a shared subtree would be listed twice.
void Lifecycle::DestroyNow(const std::vector<SceneObject*>& roots) {
    std::vector<SceneObject*> doomed;
    for (SceneObject* root : roots) {
        if (root && !root->dying_ && liveness::IsAlive(root->id_)) CollectTree(*root, doomed);
    }
    if (doomed.empty()) return;
    for (SceneObject* o : doomed) {
        o->dying_ = true;
        // With the object inactive its components no longer run, so the Sync below calls OnDisable
        // on those still enable-hooked and creates none.
        o->activeInTree_ = false;
        for (const auto& c : o->components_) RoutineScheduler::Get().StopAllOf(*c);
    }
    for (SceneObject* o : doomed) {
        for (std::size_t k = 0; k < o->components_.size(); ++k) Sync(*o->components_[k]);
    }
    for (SceneObject* o : doomed) {
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            if (c.destroyed_) continue;
            // Set before the hook so that Sync leaves the component alone from here on. One that
            // never had OnCreate gets no OnDestroy.
            c.destroyed_ = true;
            if (c.created_) c.OnDestroy();
        }
    }
    for (SceneObject* o : doomed) {
        for (const auto& c : o->components_) {
            RoutineScheduler::Get().StopAllOf(*c);  // a destroy hook may have started one
            // Identities are released only after every destroy hook of the batch, so references
            // among the doomed still resolve inside those hooks.
            liveness::Release(c->id_);
        }
        liveness::Release(o->id_);
    }
    for (SceneObject* root : roots) {
        // Cuts the root loose from a parent that may outlive it.
        if (root && root->dying_) root->transform_.Detach();
    }
    // Each scene drops its doomed objects in one pass.
    std::vector<Scene*> scenes;
    for (SceneObject* o : doomed) {
        if (std::find(scenes.begin(), scenes.end(), o->scene_) == scenes.end()) scenes.push_back(o->scene_);
    }
    for (Scene* scene : scenes) {
        // Move them out first so destructors never see a half-erased list.
        std::vector<std::unique_ptr<SceneObject>> gone;
        auto& objects = scene->objects_;
        for (auto& p : objects) {
            if (p->dying_) gone.push_back(std::move(p));
        }
        std::erase(objects, nullptr);
        gone.clear();
    }
}

void Lifecycle::DestroyNow(Component& c) {
    if (c.destroyed_) return;
    RoutineScheduler::Get().StopAllOf(c);
    if (c.enableHooked_) {
        c.enableHooked_ = false;
        LeavePasses(c);
        c.OnDisable();
    }
    c.destroyed_ = true;
    if (c.created_) c.OnDestroy();
    RoutineScheduler::Get().StopAllOf(c);
    auto& owned = c.object_->components_;
    for (auto it = owned.begin(); it != owned.end(); ++it) {
        if (it->get() == &c) {
            // Taken out of the list before it is deleted, so the destructor runs with the object's
            // component list already whole.
            std::unique_ptr<Component> gone = std::move(*it);
            owned.erase(it);
            break;
        }
    }
}

// Empties the scene but leaves the Scene itself in place. Only parentless objects are passed on,
// as DestroyNow collects their children.
void Lifecycle::DestroyScene(Scene& scene) {
    std::vector<SceneObject*> roots;
    for (const auto& o : scene.objects_) {
        if (!o->transform_.Parent()) roots.push_back(o.get());
    }
    DestroyNow(roots);
}

void Lifecycle::FlushDestroyed() {
    auto& w = World();
    // Destroy hooks may destroy more; keep going until nothing is pending.
    while (!w.componentsToDestroy.empty() || !w.objectsToDestroy.empty()) {
        // Swapped out so that hooks queue further requests into a fresh list, which the next round
        // of the loop takes.
        std::vector<Ref<Component>> components;
        components.swap(w.componentsToDestroy);
        for (const auto& ref : components) {
            // Resolved only when its turn comes: an earlier hook in this batch may already have
            // destroyed it.
            if (Component* c = ref.Get()) DestroyNow(*c);
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(w.objectsToDestroy);
        std::vector<SceneObject*> roots;
        for (const auto& ref : objects) {
            if (SceneObject* o = ref.Get()) roots.push_back(o);
        }
        // A child whose ancestor is also going needs no batch of its own.
        std::erase_if(roots, [&](SceneObject* o) {
            for (const Transform* t = o->transform_.Parent(); t; t = t->Parent()) {
                if (t->Object().destroyPending_) return true;
            }
            return false;
        });
        DestroyNow(roots);
    }
}

void Lifecycle::Compact() {
    for (HookList& list : World().passes) list.Compact();
}

void Lifecycle::MoveToScene(SceneObject& root, Scene& target) {
    Scene& source = *root.scene_;
    if (&source == &target) return;
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    // Marking the tree first lets one scan of the source list find its members and move their
    // ownership, keeping their order. No hook runs and no active flag is recomputed.
    for (SceneObject* o : tree) o->marked_ = true;
    for (auto& p : source.objects_) {
        if (p->marked_) {
            p->marked_ = false;
            p->scene_ = &target;
            target.objects_.push_back(std::move(p));
        }
    }
    std::erase(source.objects_, nullptr);
}

void Lifecycle::RunFirstFrames() {
    auto& w = World();
    if (w.firstFrameQueue.empty()) return;
    // First-frame hooks may queue more: those wait for the next call.
    std::vector<Ref<Component>>& running = w.firstFramesRunning;
    running.swap(w.firstFrameQueue);
    for (const auto& ref : running) {
        Component* c = ref.Get();
        if (!c || c->started_) continue;
        // Cleared even when the component is not running, so that Sync can queue it again on its
        // next enable.
        c->queuedForFirstFrame_ = false;
        // One disabled before its first frame gets it once it runs again.
        if (!c->IsRunning()) continue;
        // Passes skip a component until this is set, so its first-frame hook begins before any
        // pass hook.
        c->started_ = true;
        c->OnFirstFrame();
    }
    running.clear();
}

// Runs once the outermost scope has closed. Objects and components are all unmarked before the
// first Sync, so a hook that refreshes or attaches to any of them takes effect at once.
void Lifecycle::EndConstruction() {
    auto& w = World();
    for (const auto& ref : w.constructedObjects) {
        if (SceneObject* o = ref.Get()) o->underConstruction_ = false;
    }
    w.constructedObjects.clear();
    std::vector<Component*> built;
    built.swap(w.constructed);
    // Weak references, because one component's hooks may destroy another that is still waiting
    // here.
    std::vector<Ref<Component>> refs(built.begin(), built.end());
    for (Component* c : built) c->constructing_ = false;
    for (const auto& ref : refs) {
        if (Component* c = ref.Get()) Sync(*c);
    }
}

}  // namespace engine::detail
