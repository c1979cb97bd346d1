/*
 * Turns performed actions of the "UI" map into calls on ui::EventSystem. Start builds one
 * PlayerInput and hooks its actions; a press of Navigate goes from the control that fired it
 * through MenuDirection and DirectionOf to Navigate, which moves the selection and raises
 * OnNavigated. The wrapper and the event share one function-local state, which the reset registry
 * empties.
 */
#include "platform/input/MenuInput.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/ResetRegistry.h"
#include "platform/input/ActionBindings.h"
#include "platform/input/PlayerInput.h"
#include "platform/ui/EventSystem.h"

namespace engine {
namespace {

struct MenuState {
    std::unique_ptr<PlayerInput> input;
    Event<ui::NavDirection, bool> onNavigated;
};

MenuState& S() {
    static MenuState state;
    return state;
}

const bool kRegistered = ResetRegistry::Register("Menu input", [] {
    S().input.reset();
    // Stop drops the wrapper alone, so listeners outlast a Stop and Start but not a reset.
    S().onNavigated.Clear();
});

}  // namespace

void MenuInput::Start() {
    MenuState& s = S();
    if (s.input) return;
    s.input = std::make_unique<PlayerInput>();
    auto& menus = s.input->UI;
    menus.Navigate.OnPerformed.Add([](const ActionContext& c) { Navigate(DirectionOf(MenuDirection(c.control))); });
    menus.Submit.OnPerformed.Add([](const ActionContext&) { ui::EventSystem::Submit(); });
    menus.Cancel.OnPerformed.Add([](const ActionContext&) { ui::EventSystem::Cancel(); });
    menus.Enable();
}

void MenuInput::Stop() { S().input.reset(); }
bool MenuInput::IsStarted() { return S().input != nullptr; }
Event<ui::NavDirection, bool>& MenuInput::OnNavigated() { return S().onNavigated; }

void MenuInput::Navigate(ui::NavDirection direction) {
    // Read before the move, as the comparison below is what tells a change from a move that stayed
    // put.
    const ui::Button* before = ui::EventSystem::Selected();
    ui::EventSystem::Navigate(direction);
    S().onNavigated.Raise(direction, ui::EventSystem::Selected() != before);
}

Vector2 MenuInput::MenuDirection(ControlRef control) {
    constexpr std::pair<BindableAction, Vector2> kDirections[] = {
        {BindableAction::Up, {0, 1}}, {BindableAction::Down, {0, -1}},
        {BindableAction::Left, {-1, 0}}, {BindableAction::Right, {1, 0}}};
    // A key bound to a direction moves that way, whatever way it points itself.
    for (const auto& [action, direction] : kDirections) {
        if (ActionBindings::Current().Holds(action, control)) return direction;
    }
    // A key counts only through the bindings above; controls of other devices fall back on the
    // direction they point themselves.
    if (control.device == DeviceKind::Keyboard) return {};
    return InfoOf(control).direction;
}

// Horizontal wins: (-1, 1) gives Left. Zero comes out as Down, so a caller that may hold zero
// tests for it first, as the key repeat in SdlInput does.
ui::NavDirection MenuInput::DirectionOf(Vector2 d) {
    if (d.x < 0) return ui::NavDirection::Left;
    if (d.x > 0) return ui::NavDirection::Right;
    return d.y > 0 ? ui::NavDirection::Up : ui::NavDirection::Down;
}

}  // namespace engine
