#pragma once

#include "platform/core/Event.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/TypeName.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// Base of the components that exist once per scene: registered when created, forgotten when
// disabled. OnInit and OnRelease are one-shot: their subscribers are dropped after each raise.
template <typename T>
class TempSingleton : public engine::Component {
public:
    static T* Instance() { return Registration().instance.Get(); }
    static engine::Event<T&>& OnInit() { return Registration().onInit; }
    static engine::Event<>& OnRelease() { return Registration().onRelease; }

    // Registers this component unless one is registered; a newcomer then destroys the
    // registered one's object and stays unregistered itself.
    void Init() {
        auto& r = Registration();
        if (T* current = r.instance.Get()) {
            current->Object().Destroy();
            return;
        }
        Register();
    }

    // Registers this component whatever was registered before.
    void ForceInitSingleton() { Register(); }

    void Release() {
        auto& r = Registration();
        if (r.instance.Get() != this) return;
        r.instance.Reset();
        r.onRelease.RaiseOnce();
    }

protected:
    // Raised inside the creation handler, so subscribers configure the component before the
    // derived creation work reads its settings.
    void OnCreate() override { Init(); }
    void OnDisable() override { Release(); }

private:
    void Register() {
        auto& r = Registration();
        T& self = static_cast<T&>(*this);
        r.instance = engine::Ref<T>(self);
        r.onInit.RaiseOnce(self);
    }

    struct State {
        engine::Ref<T> instance;
        engine::Event<T&> onInit;
        engine::Event<> onRelease;
    };
    static State& Registration() {
        static State state;
        [[maybe_unused]] static const bool kReset = engine::ResetRegistry::Register(engine::TypeName<T>(), [] {
            state.instance.Reset();
            state.onInit.Clear();
            state.onRelease.Clear();
        });
        return state;
    }
};
