#include "platform/input/InputRecorder.h"

#include <algorithm>

#include "platform/input/MenuInput.h"
#include "platform/runtime/Time.h"

namespace engine {
namespace {

const char* DirectionName(ui::NavDirection direction) {
    switch (direction) {
        case ui::NavDirection::Up: return "up";
        case ui::NavDirection::Down: return "down";
        case ui::NavDirection::Left: return "left";
        case ui::NavDirection::Right: return "right";
    }
    return "up";
}

bool PlaysWith(PlayerInput& input, const ActionContext& context) {
    for (const Action& action : input.Player.Map.Actions()) {
        for (const Binding& binding : action.Bindings()) {
            if (std::find(binding.controls.begin(), binding.controls.end(), context.control) != binding.controls.end()) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

InputRecorder::InputRecorder(PlayerInput& input)
    : input_(input),
      watched_{{{&input.Player.Jump, "jump", 0, 0, {}, {}},
                {&input.Player.Slow, "slow", 0, 0, {}, {}},
                {&input.Player.Restart, "restart", 0, 0, {}, {}},
                {&input.UI.Submit, "submit", 0, 0, {}, {}},
                {&input.UI.Cancel, "cancel", 0, 0, {}, {}},
                {&input.UI.Navigate, nullptr, 0, 0, {}, {}}}} {
    for (Watched& w : watched_) {
        w.performedTicket = w.action->OnPerformed.Add([this, &w](const ActionContext& context) {
            const auto name = NameOf(w, context);
            if (!name) return;
            w.heldSince = Time::FrameCount();
            w.heldAs = *name;
        });
        w.canceledTicket = w.action->OnCanceled.Add([this, &w](const ActionContext&) {
            if (!w.heldSince) return;
            script_.Add({w.heldAs, *w.heldSince, std::max(*w.heldSince, Time::FrameCount() - 1)});
            w.heldSince.reset();
        });
    }
}

InputRecorder::~InputRecorder() {
    for (Watched& w : watched_) {
        w.action->OnPerformed.Remove(w.performedTicket);
        w.action->OnCanceled.Remove(w.canceledTicket);
    }
}

std::optional<std::string> InputRecorder::NameOf(const Watched& w, const ActionContext& context) const {
    // A key that plays and moves through menus (S slows and moves down) is kept as its play
    // action: played back, the one key does both again.
    if (!w.name && PlaysWith(input_, context)) return std::nullopt;
    if (!w.name) {
        const Vector2 direction = MenuInput::MenuDirection(context.control);
        if (direction.x == 0 && direction.y == 0) return std::nullopt;
        return DirectionName(MenuInput::DirectionOf(direction));
    }
    // A gamepad's east button cancels and jumps at once, but in play it only jumps: the back
    // key a script presses for "cancel" would open the pause. Its jump is what is kept.
    if (w.action == &input_.UI.Cancel && PlaysWith(input_, context)) return std::nullopt;
    return std::string(w.name);
}

InputScript InputRecorder::Script() const {
    InputScript script = script_;
    for (const Watched& w : watched_) {
        if (w.heldSince) script.Add({w.heldAs, *w.heldSince, std::max(*w.heldSince, Time::FrameCount())});
    }
    return script;
}

}  // namespace engine
