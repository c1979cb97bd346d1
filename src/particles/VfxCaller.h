#pragma once

#include <memory>

#include "particles/ParticleVfx.h"
#include "pool/ObjectPool.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Transform;
}

namespace InGame {

// Owns a pool of one effect and plays a copy at a place on request.
class VfxCaller : public engine::Component {
public:
    engine::Ref<ParticleVfx> vfxTemplate;
    bool isGlobal = false;  // share copies with every caller of the same template
    int num = 0;            // copies made up front

    // At t's world position, with no rotation; takes a transform so authored wiring can call it.
    void Call(const engine::Transform& t);
    void CallWithPositionAndRotation(engine::Vector3 position, engine::Quaternion rotation);

    [[nodiscard]] ObjectPoolSystem::ObjectPool<ParticleVfx>* Pool() const { return _pool.get(); }

protected:
    void OnCreate() override;

private:
    std::unique_ptr<ObjectPoolSystem::ObjectPool<ParticleVfx>> _pool;
};

}  // namespace InGame
