#pragma once

#include "platform/core/ResetRegistry.h"
#include "platform/core/TypeName.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

// Base of the components that exist once for the whole run and survive scene changes. Each
// derived type has its own registration.
template <typename T>
class Singleton : public engine::Component {
public:
    // The registered component; else an active one found in the loaded scenes; else a new one.
    static T* Instance() {
        auto& registered = Registered();
        if (T* t = registered.Get()) return t;
        if (T* found = engine::SceneManager::FindFirst<T>()) {
            registered = engine::Ref<T>(found);
            found->Object().SurviveSceneChanges();
            return found;
        }
        return Create();
    }

    // A new scene object named after the type, carrying a new registered T.
    static T* Create() {
        auto& object = engine::SceneObject::CreateApart(engine::TypeName<T>());
        T& component = object.template Attach<T>();
        Registered() = engine::Ref<T>(component);
        object.SurviveSceneChanges();
        return &component;
    }

protected:
    void OnCreate() override {
        auto& registered = Registered();
        if (!registered) {
            registered = engine::Ref<T>(static_cast<T*>(this));
            Object().SurviveSceneChanges();
        } else if (registered.Get() != this) {
            Object().Destroy();  // a duplicate; the derived handler still runs after this
        }
    }

private:
    static engine::Ref<T>& Registered() {
        static engine::Ref<T> registered;
        [[maybe_unused]] static const bool kReset =
            engine::ResetRegistry::Register(engine::TypeName<T>(), [] { registered.Reset(); });
        return registered;
    }
};
