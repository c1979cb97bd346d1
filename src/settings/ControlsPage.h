#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/input/ActionBindings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace settings {

// The controls page: two key slots and two gamepad button slots for each bindable action.
// Choosing a slot waits for the next key or button; Escape (or a control of the other device)
// ends the wait and keeps what was there. A control bound elsewhere in the same group swaps
// with the slot, and the page says so.
class ControlsPage : public engine::Component {
public:
    struct Slot {
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::ui::Text> text;
        engine::BindableAction action;
        engine::ActionBindings::Column column;
        int index;
    };
    std::vector<Slot> slots;
    engine::Ref<engine::ui::Button> reset;
    engine::Ref<engine::ui::Text> message;
    engine::Event<const engine::ActionBindings&> onChanged;

    [[nodiscard]] const engine::ActionBindings& Bindings() const { return bindings_; }
    // Shows `bindings` without telling anyone.
    void Show(const engine::ActionBindings& bindings);
    // Waits for the next key or button for slot `index`.
    void Choose(std::size_t index);
    void ResetToDefaults();
    // Ends a wait, keeping what the slot held.
    void StopWaiting();
    [[nodiscard]] bool IsWaiting() const { return waiting_ >= 0; }
    [[nodiscard]] std::string Message() const;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void Take(engine::ControlRef control);
    void Say(std::string text);
    void ShowSlots();

    engine::ActionBindings bindings_ = engine::ActionBindings::Defaults();
    int waiting_ = -1;
};

}  // namespace settings
