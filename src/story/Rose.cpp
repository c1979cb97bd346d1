#include "story/Rose.h"

#include "core/UUtil.h"
#include "platform/animation/Animator.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

void Rose::OnCreate() {
    Component::OnCreate();
    _animator = engine::Ref<engine::Animator>(Object().Find<engine::Animator>());
    GetTransform().SetLocalScale({0, 0, 0});
}

void Rose::Bloom() {
    // The wait is hosted by UUtil, which outlives the scene: the rose may be gone by then.
    UUtil::WaitTime(
        bloomDelay,
        [self = engine::Ref<Rose>(this)] {
            if (!self) return;
            engine::Tweens::Scale(self->GetTransform(), {self->size, self->size, self->size}, 4)
                .WithEase(engine::Ease::Linear);
            if (engine::Animator* animator = self->_animator.Get()) animator->SetEnabled(true);
        },
        false);
}
