#include "platform/input/MenuInput.h"

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/ResetRegistry.h"
#include "platform/input/PlayerInput.h"
#include "platform/ui/EventSystem.h"

namespace engine {
namespace {

// Bound in this map only, so a letter the "Player" map also uses (S holds Slow) does both,
// each once.
struct LetterDirection {
    std::string_view control;
    Vector2 direction;
};
constexpr LetterDirection kLetterDirections[] = {{"w", {0, 1}}, {"a", {-1, 0}}, {"s", {0, -1}}, {"d", {1, 0}}};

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
    S().onNavigated.Clear();
});

}  // namespace

void MenuInput::Start() {
    MenuState& s = S();
    if (s.input) return;
    s.input = std::make_unique<PlayerInput>();
    auto& menus = s.input->UI;
    for (const LetterDirection& letter : kLetterDirections) {
        menus.Navigate.Bind("<Keyboard>/" + std::string(letter.control), "Keyboard&Mouse");
    }
    menus.Navigate.OnPerformed.Add([](const ActionContext& c) { Navigate(DirectionOf(MenuDirection(c.control))); });
    menus.Submit.OnPerformed.Add([](const ActionContext&) { ui::EventSystem::Submit(); });
    menus.Cancel.OnPerformed.Add([](const ActionContext&) { ui::EventSystem::Cancel(); });
    menus.Enable();
}

void MenuInput::Stop() { S().input.reset(); }
bool MenuInput::IsStarted() { return S().input != nullptr; }
Event<ui::NavDirection, bool>& MenuInput::OnNavigated() { return S().onNavigated; }

void MenuInput::Navigate(ui::NavDirection direction) {
    const ui::Button* before = ui::EventSystem::Selected();
    ui::EventSystem::Navigate(direction);
    S().onNavigated.Raise(direction, ui::EventSystem::Selected() != before);
}

Vector2 MenuInput::MenuDirection(ControlRef control) {
    const ControlInfo& info = InfoOf(control);
    if (control.device == DeviceKind::Keyboard) {
        for (const LetterDirection& letter : kLetterDirections) {
            if (letter.control == info.name) return letter.direction;
        }
    }
    return info.direction;
}

ui::NavDirection MenuInput::DirectionOf(Vector2 d) {
    if (d.x < 0) return ui::NavDirection::Left;
    if (d.x > 0) return ui::NavDirection::Right;
    return d.y > 0 ? ui::NavDirection::Up : ui::NavDirection::Down;
}

}  // namespace engine
