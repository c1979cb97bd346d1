#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "platform/scene/Liveness.h"

namespace engine {

// A weak reference to a scene object or component. It reads as empty once its target is
// destroyed, so game code tests it and skips the step, as with any missing reference.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): empty reference
    Ref(T* target) : target_(target), id_(target ? target->Identity() : LiveId{}) {}  // NOLINT
    Ref(T& target) : target_(&target), id_(target.Identity()) {}                       // NOLINT

    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : target_(other.Get()), id_(target_ ? other.Identity() : LiveId{}) {}  // NOLINT

    [[nodiscard]] T* Get() const { return target_ && liveness::IsAlive(id_) ? target_ : nullptr; }
    [[nodiscard]] bool IsMissing() const { return Get() == nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    // Following a missing reference is a bug in the caller; stop loudly rather than touch freed
    // memory.
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    [[nodiscard]] LiveId Identity() const { return id_; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T& Checked() const {
        T* target = Get();
        if (!target) {
            std::fputs("fatal: followed a reference to a destroyed or missing object\n", stderr);
            std::abort();
        }
        return *target;
    }

    T* target_ = nullptr;
    LiveId id_{};
};

// Narrows a reference to a derived type; empty when the target is not one.
template <typename To, typename From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace engine
