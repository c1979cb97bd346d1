#pragma once

#include "platform/animation/Animator.h"
#include "platform/animation/StateBehaviour.h"
#include "platform/scene/Ref.h"

// A state behaviour that drives one component; bound after the animator made its copies.
template <typename T>
class BaseSMB : public engine::StateBehaviour {
public:
    // Binds every behaviour of this kind on the animator to the component.
    static void Init(engine::Animator& animator, T& component) {
        animator.ForEachBehaviour<BaseSMB<T>>(
            [&](BaseSMB<T>& behaviour) { behaviour.InternalInitialise(animator, component); });
    }

    void InternalInitialise(engine::Animator& animator, T& component) {
        _animator = engine::Ref<engine::Animator>(animator);
        _target = engine::Ref<T>(component);
    }

protected:
    engine::Ref<T> _target;
    engine::Ref<engine::Animator> _animator;
};
