/*
 * Makes copies of a template ahead of need and hands them out from an idle list. The copies, the
 * idle list and the folder live in a shared PoolCore, so global pools built on the same template
 * draw from the same stock. Add makes copies and puts them to sleep, Get takes one off the idle
 * list and adds more when that is empty, and Return passes a copy back to the core. Each copy
 * keeps a link to the core and to the pool that made it.
 */
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pool/PoolObject.h"
#include "platform/assets/Assets.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/TypeName.h"
#include "platform/scene/LifeGuard.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace ObjectPoolSystem {

// Copies of one template, made ahead and put to sleep, handed out and returned. Global pools
// of one pooled type share their copies per template through a class-level registry.
template <typename T>
class ObjectPool {
public:
    ObjectPool(T& templateComponent, int num, bool useGlobal, engine::Transform* folder, bool isUI)
        : template_(templateComponent), useGlobal_(useGlobal), isUI_(isUI) {
        std::string suffix = "_Pool";
        if (useGlobal) {
            const long long key = templateComponent.Object().InstanceId();
            auto& registry = Registry();
            // A later global pool of the same template joins the existing core and adds its own
            // num to it. The folder of the first pool stays in use, and the one passed here is
            // ignored.
            if (auto it = registry.find(key); it != registry.end()) {
                core_ = it->second;
                Add(num);
                return;
            }
            suffix = "_GlobalPool";
            core_ = std::make_shared<PoolCore<T>>();
            registry[key] = core_;
        } else {
            core_ = std::make_shared<PoolCore<T>>();
        }
        if (folder) {
            core_->folder = engine::Ref<engine::SceneObject>(folder->Object());
        } else {
            core_->folder = engine::Ref<engine::SceneObject>(
                engine::SceneObject::Create(templateComponent.Object().Name() + suffix));
        }
        Add(num);
    }

    // Copies hold the address of the pool that made them, so a pool must stay where it was built;
    // deleting these rules out moving it too.
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    [[nodiscard]] bool UseGlobal() const { return useGlobal_; }
    [[nodiscard]] const std::vector<engine::Ref<T>>& PooledObjectList() const { return core_->copies; }
    [[nodiscard]] engine::Transform* Folder() const {
        engine::SceneObject* folder = core_->folder.Get();
        return folder ? &folder->GetTransform() : nullptr;
    }
    [[nodiscard]] std::size_t IdleCount() const { return core_->idle.size(); }
    // Raised on the pool that makes the copy, not on others sharing its core. The constructor's
    // own copies come before anyone can subscribe, so look for those in PooledObjectList.
    engine::Event<T&> OnAdded;

    void Add(int num) {
        if (num <= 0) return;
        // Keeps many pools of one template from piling up copies: with num 5, nothing is added
        // once more than 50 lie idle. An empty idle list always passes, so Get can still refill.
        if (useGlobal_ && core_->idle.size() > static_cast<std::size_t>(num) * 10) return;
        T* source = template_.Get();
        engine::Transform* folder = Folder();
        if (!source) {
            engine::Log::Error("A pool cannot make copies: its template is gone");
            return;
        }
        for (int i = 0; i < num; ++i) {
            // UI copies are made without a parent and moved into the folder after Sleep.
            engine::SceneObject* root = engine::Assets::Instantiate(source->Object(), isUI_ ? nullptr : folder);
            T* copy = root ? root->template Find<T>() : nullptr;
            if (!copy) {
                engine::Log::Error("A pool cannot copy \"" + source->Object().Name() + "\": the copy has no " +
                                   engine::TypeName<T>());
                if (root) root->Destroy();
                return;
            }
            // The links are set before Sleep because this loop never puts the copy on the idle
            // list itself. The token goes with the raw maker_ pointer, since a shared core and its
            // copies can outlive this pool.
            copy->maker_ = this;
            copy->makerAlive_ = alive_.Token();
            copy->core_ = core_;
            core_->copies.emplace_back(copy);
            // Gives the idle list room for every copy at once, so putting them back need not
            // allocate.
            core_->idle.reserve(core_->copies.size());
            copy->Sleep();
            if (isUI_ && folder) copy->GetTransform().SetParent(folder, false);
            OnAdded.Raise(*copy);
        }
    }

    // The oldest idle copy, still asleep: waking it is the caller's business. Null when no
    // copy can become idle (an inactive template).
    T* Get() {
        // Refills by ten only when nothing is idle; num from the constructor plays no part here.
        if (core_->idle.empty()) Add(10);
        auto& idle = core_->idle;
        while (!idle.empty()) {
            T* copy = idle.front().Get();
            // Taking from the front hands copies out in the order they became idle, at the cost of
            // shifting the rest of the list.
            idle.erase(idle.begin());
            if (copy) return copy;  // copies destroyed with their scene are skipped
        }
        engine::Log::Error("A pool has no idle copy to hand out");
        return nullptr;
    }

    void Return(T& copy) { core_->Return(copy); }

    T* WakeUpAndSetPosition(engine::Vector3 position, engine::Quaternion rotation) {
        T* copy = Get();
        if (!copy) return nullptr;
        // Placed before it wakes, so whatever WakeUp runs already finds the copy at its new
        // position and rotation.
        copy->GetTransform().SetPosition(position);
        copy->GetTransform().SetRotation(rotation);
        copy->WakeUp();
        return copy;
    }

    // Forgets every global pool of this pooled type; pools and copies are left as they are.
    static void Dispose() { Registry().clear(); }

private:
    static std::map<long long, std::shared_ptr<PoolCore<T>>>& Registry() {
        static std::map<long long, std::shared_ptr<PoolCore<T>>> registry;
        // A function-local static, so the reset is registered once per pooled type, on the first
        // use of its registry.
        [[maybe_unused]] static const bool kReset =
            engine::ResetRegistry::Register("pool registry of " + engine::TypeName<T>(), [] { registry.clear(); });
        return registry;
    }

    engine::Ref<T> template_;
    bool useGlobal_;
    bool isUI_;
    // The registry holds a share of a global core as well, so its stock survives the last pool
    // using it until the registry is cleared.
    std::shared_ptr<PoolCore<T>> core_;
    engine::LifeGuard alive_;
};

}  // namespace ObjectPoolSystem
