#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/LifeGuard.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "pool/SleepingEffects.h"

namespace ObjectPoolSystem {

template <typename T>
class ObjectPool;

// What pools of one template share when they join a global registry entry.
template <typename T>
struct PoolCore {
    engine::Ref<engine::SceneObject> folder;
    // First in, first out. A vector with room for every copy, so handing copies out and taking
    // them back never allocates.
    std::vector<engine::Ref<T>> idle;
    std::vector<engine::Ref<T>> copies;

    void Return(T& copy) {
        const engine::Ref<T> ref(copy);
        if (std::find(idle.begin(), idle.end(), ref) == idle.end()) idle.push_back(ref);
    }
};

// Base of a pooled component. A copy returns itself to its pool's idle queue whenever its
// object becomes inactive, so sleeping and queueing can never disagree.
template <typename T>
class PoolObject : public engine::Component {
public:
    // The pool that made this copy, or null (never made by a pool, or that pool is gone).
    [[nodiscard]] ObjectPool<T>* Pool() const { return makerAlive_ ? maker_ : nullptr; }

    virtual void WakeUp() { Object().Activate(); }
    // Effects still playing below stop and clear, so the next use does not replay them.
    virtual void Sleep() {
        FinishEffectsBelow(Object());
        Object().Deactivate();
    }

protected:
    void OnDisable() override {
        engine::Component::OnDisable();
        if (auto core = core_.lock()) core->Return(static_cast<T&>(*this));
    }

private:
    friend class ObjectPool<T>;
    ObjectPool<T>* maker_ = nullptr;
    engine::LifeToken makerAlive_;
    std::weak_ptr<PoolCore<T>> core_;
};

}  // namespace ObjectPoolSystem
