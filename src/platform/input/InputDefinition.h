#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ActionMap.h"
#include "platform/input/Controls.h"

namespace engine {

struct ControlScheme {
    std::string name;
    std::vector<DeviceKind> devices;
};

// A whole set of actions: its maps and the control schemes its bindings belong to.
class InputDefinition {
public:
    explicit InputDefinition(std::string name) : name_(std::move(name)) {}
    InputDefinition(const InputDefinition&) = delete;
    InputDefinition& operator=(const InputDefinition&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    ActionMap& AddMap(std::string name);
    [[nodiscard]] ActionMap* FindMap(std::string_view name);

    void AddScheme(std::string name, std::vector<DeviceKind> devices);
    [[nodiscard]] const std::vector<ControlScheme>& Schemes() const { return schemes_; }
    [[nodiscard]] const ControlScheme* FindScheme(std::string_view name) const;
    // Limits every map to one scheme's bindings; empty lifts the limit. An unknown scheme is a
    // logged warning and changes nothing.
    void UseScheme(std::string_view name);

    void Enable();
    void Disable();

private:
    std::string name_;
    std::deque<ActionMap> maps_;
    std::vector<ControlScheme> schemes_;
};

}  // namespace engine
