#include "effects/FloatBob.h"

#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

void FloatBob::OnCreate() {
    engine::Component::OnCreate();
    engine::Transform& t = GetTransform();
    const engine::Vector3 rest = t.LocalPosition();
    t.SetLocalPosition({rest.x, rest.y - height, rest.z});
    bob_ = engine::Tweens::MoveAxis(t, engine::Axis::Y, rest.y + height, period / 2, engine::TransformSpace::Local)
               .WithEase(engine::Ease::SineInOut)
               .Looping(engine::Tween::kEndless, engine::LoopMode::PingPong);
}

void FloatBob::OnEnable() {
    engine::Component::OnEnable();
    bob_.Resume();
}

void FloatBob::OnDisable() {
    engine::Component::OnDisable();
    bob_.Suspend();
}
