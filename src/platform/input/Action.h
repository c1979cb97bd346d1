#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/input/Controls.h"

namespace engine {

class Action;

enum class ActionKind {
    Button,    // performed when the first bound control goes down, canceled when the last goes up
    Position,  // performed whenever a bound pointer moves
};

enum class ActionPhase { Performed, Canceled };

// What a notification carries: the action and the control of the device that caused it.
struct ActionContext {
    const Action& action;
    ActionPhase phase;
    int device;
    ControlRef control;
    Vector2 position;  // where the pointer is, for position actions

    [[nodiscard]] const ControlInfo& Control() const { return InfoOf(control); }
};

struct Binding {
    std::string path;
    std::string scheme;  // empty: bound in every scheme
    std::vector<ControlRef> controls;
};

namespace detail {
// A control of a connected device changed; actions compare it with their bindings.
struct ControlChange {
    int device;
    ControlRef control;
    bool wasHeld;
    bool held;
    Vector2 position;
};
}  // namespace detail

class Action {
public:
    Action(std::string name, ActionKind kind);
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    // An unknown path is a logged warning and binds nothing.
    Action& Bind(std::string_view path, std::string_view scheme = {});
    void Unbind() { bindings_.clear(); }
    [[nodiscard]] const std::vector<Binding>& Bindings() const { return bindings_; }
    [[nodiscard]] bool IsHeld() const { return !held_.empty(); }

    Event<const ActionContext&> OnPerformed;
    Event<const ActionContext&> OnCanceled;

    // Called by its map.
    void Receive(const detail::ControlChange& change, std::string_view scheme);
    void CancelHeld();
    void ForgetHeld() { held_.clear(); }

private:
    struct Held {
        int device;
        ControlRef control;
        bool operator==(const Held&) const = default;
    };
    [[nodiscard]] bool IsBound(ControlRef control, std::string_view scheme) const;

    std::string name_;
    ActionKind kind_;
    std::vector<Binding> bindings_;
    std::vector<Held> held_;
};

}  // namespace engine
