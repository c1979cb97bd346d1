#pragma once

#include "platform/scene/Ref.h"

// A component reference with its missing test cached, for references read very often.
template <typename T>
class NcComponent {
public:
    NcComponent() = default;
    explicit NcComponent(T* component) { SetComponent(component); }

    [[nodiscard]] T* Component() const { return component_.Get(); }
    void SetComponent(T* component) {
        component_ = engine::Ref<T>(component);
        isNull_ = component_.IsMissing();
    }
    [[nodiscard]] bool IsNull() const { return isNull_; }

private:
    engine::Ref<T> component_;
    bool isNull_ = true;
};
