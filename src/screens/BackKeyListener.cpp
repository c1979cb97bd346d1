#include "screens/BackKeyListener.h"

#include <iterator>

#include "platform/core/ResetRegistry.h"
#include "platform/scene/SceneObject.h"

std::vector<engine::Ref<BackKeyListener>>& BackKeyListener::Listeners() {
    static std::vector<engine::Ref<BackKeyListener>> listeners;
    [[maybe_unused]] static const bool kReset =
        engine::ResetRegistry::Register("BackKeyListener", [] { listeners.clear(); });
    return listeners;
}

void BackKeyListener::OnCreate() {
    engine::Component::OnCreate();
    button_ = engine::Ref<engine::ui::Button>(Object().Find<engine::ui::Button>());
}

void BackKeyListener::OnEnable() {
    engine::Component::OnEnable();
    Listeners().emplace_back(this);
}

void BackKeyListener::OnDisable() {
    // A screen closed by its button leaves no stale listener to swallow the next back key.
    auto& listeners = Listeners();
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        if (it->Get() == this) {
            listeners.erase(std::next(it).base());
            break;
        }
    }
    engine::Component::OnDisable();
}

void BackKeyListener::OnClick() {
    if (auto* button = button_.Get()) button->Clicked().Raise();
}

void BackKeyListener::InvokeBackKey(const engine::ActionContext&) {
    auto& listeners = Listeners();
    if (listeners.empty()) return;
    const engine::Ref<BackKeyListener> top = listeners.back();
    listeners.pop_back();
    // A listener whose object is gone uses up the key press all the same.
    if (BackKeyListener* listener = top.Get()) listener->OnClick();
}
