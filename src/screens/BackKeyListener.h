#pragma once

#include <vector>

#include "platform/input/Action.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

// Turns the back or cancel key into a click on the most recently shown back button: each
// enable pushes the listener on a shared stack, each key press pops one.
class BackKeyListener : public engine::Component {
public:
    // Raises the button's click as a click would, even on a hidden or locked button.
    void OnClick();
    static void InvokeBackKey(const engine::ActionContext& context);
    [[nodiscard]] static std::size_t StackDepth() { return Listeners().size(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<engine::Ref<BackKeyListener>>& Listeners();
    engine::Ref<engine::ui::Button> button_;
};
