#pragma once

#include <functional>

#include "core/TempSingleton.h"
#include "platform/core/TypeName.h"
#include "platform/scene/SceneManager.h"

namespace UI {

// An interface component that is the only content of its own scene, named after its class.
template <typename T>
class UIScene : public TempSingleton<T> {
public:
    static void Load(std::function<void(T*)> callback = {}) {
        engine::SceneManager::Load(engine::TypeName<T>(), engine::LoadMode::Additive,
                                   [callback = std::move(callback)](bool) {
                                       if (callback) callback(TempSingleton<T>::Instance());
                                   });
    }

    static void UnLoad(std::function<void()> callback) {
        engine::SceneManager::Unload(engine::TypeName<T>(), [callback = std::move(callback)](bool) {
            if (callback) callback();
        });
    }

    // For binding to a button.
    void UnLoad() { UnLoad(std::function<void()>{}); }
};

}  // namespace UI
