/*
 * Turns changes of device controls into performed and canceled notifications. Bind resolves a path
 * to controls once, and Receive checks each change against them. Button actions remember which
 * device and control pairs are down.
 */
#include "platform/input/Action.h"

#include <algorithm>
#include <utility>

namespace engine {

Action::Action(std::string name, ActionKind kind) : name_(std::move(name)), kind_(kind) {
    held_.reserve(4);  // a press arrives without allocating
}

Action& Action::Bind(std::string_view path, std::string_view scheme) {
    bindings_.push_back({std::string(path), std::string(scheme), ResolveControlPath(path)});
    return *this;
}

bool Action::IsBound(ControlRef control, std::string_view scheme) const {
    for (const Binding& b : bindings_) {
        // Schemes filter only when both sides name one.
        if (!scheme.empty() && !b.scheme.empty() && b.scheme != scheme) continue;
        if (std::find(b.controls.begin(), b.controls.end(), control) != b.controls.end()) return true;
    }
    return false;
}

void Action::Receive(const detail::ControlChange& change, std::string_view scheme) {
    if (!IsBound(change.control, scheme)) return;
    const bool isPosition = InfoOf(change.control).isPosition;
    if (kind_ == ActionKind::Position) {
        if (isPosition) OnPerformed.Raise({*this, ActionPhase::Performed, change.device, change.control, change.position});
        return;
    }
    if (isPosition || change.held == change.wasHeld) return;
    const Held h{change.device, change.control};
    const auto it = std::find(held_.begin(), held_.end(), h);
    if (change.held) {
        // Each pair is kept once, so a single release removes it.
        if (it != held_.end()) return;
        held_.push_back(h);
        // Press Space, then South on a gamepad: only the first press performs. Releasing Space
        // changes nothing, and releasing South cancels.
        if (held_.size() == 1) OnPerformed.Raise({*this, ActionPhase::Performed, h.device, h.control, {}});
    } else if (it != held_.end()) {
        held_.erase(it);
        if (held_.empty()) OnCanceled.Raise({*this, ActionPhase::Canceled, h.device, h.control, {}});
    }
}

void Action::CancelHeld() {
    if (held_.empty()) return;
    const Held last = held_.back();
    // Emptied before the event, so a handler asking IsHeld gets false; the last entry is copied
    // first because it is still needed.
    held_.clear();
    OnCanceled.Raise({*this, ActionPhase::Canceled, last.device, last.control, {}});
}

}  // namespace engine
