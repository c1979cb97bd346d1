#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "platform/input/Action.h"

namespace engine {

// A named group of actions switched on and off together. A disabled map reports nothing;
// disabling it cancels the actions held at that moment.
class ActionMap {
public:
    explicit ActionMap(std::string name);
    ~ActionMap();
    ActionMap(const ActionMap&) = delete;
    ActionMap& operator=(const ActionMap&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    Action& Add(std::string name, ActionKind kind = ActionKind::Button);
    [[nodiscard]] Action* Find(std::string_view name);
    [[nodiscard]] std::deque<Action>& Actions() { return actions_; }
    [[nodiscard]] const std::deque<Action>& Actions() const { return actions_; }

    void Enable();
    void Disable();
    [[nodiscard]] bool IsEnabled() const { return enabled_; }

    // Only bindings of this scheme (and those of none) count; empty for every scheme.
    void UseScheme(std::string scheme) { scheme_ = std::move(scheme); }

    // Called by the devices for each change, and by a reset.
    void Receive(const detail::ControlChange& change);
    void ForgetEnabled();

private:
    std::string name_;
    std::deque<Action> actions_;
    std::string scheme_;
    bool enabled_ = false;
};

namespace detail {
// Hands a control change to every enabled map, in the order they were enabled.
void RouteToEnabledMaps(const ControlChange& change);
}  // namespace detail

}  // namespace engine
