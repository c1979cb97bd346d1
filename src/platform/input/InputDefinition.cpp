/*
 * Groups action maps with the control schemes their bindings may belong to, and applies enabling,
 * disabling and scheme choice to all the maps together. Maps are enabled in the order they were
 * added, which is also the order they hear changes in if none was enabled before.
 */
#include "platform/input/InputDefinition.h"

#include <utility>

#include "platform/core/Log.h"

namespace engine {

// A deque builds the map in place, as maps cannot be copied, and keeps references to earlier maps
// valid.
ActionMap& InputDefinition::AddMap(std::string name) { return maps_.emplace_back(std::move(name)); }

ActionMap* InputDefinition::FindMap(std::string_view name) {
    for (ActionMap& m : maps_) {
        if (m.Name() == name) return &m;
    }
    return nullptr;
}

void InputDefinition::AddScheme(std::string name, std::vector<DeviceKind> devices) {
    schemes_.push_back({std::move(name), std::move(devices)});
}

// The pointer leads into a vector, so a later AddScheme may invalidate it.
const ControlScheme* InputDefinition::FindScheme(std::string_view name) const {
    for (const ControlScheme& s : schemes_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void InputDefinition::UseScheme(std::string_view name) {
    if (!name.empty() && !FindScheme(name)) {
        Log::Warning("Input: \"" + name_ + "\" has no control scheme \"" + std::string(name) + "\"");
        return;
    }
    // Reaches the maps present now; one added afterwards starts without a scheme.
    for (ActionMap& m : maps_) m.UseScheme(std::string(name));
}

void InputDefinition::Enable() {
    for (ActionMap& m : maps_) m.Enable();
}

void InputDefinition::Disable() {
    for (ActionMap& m : maps_) m.Disable();
}

}  // namespace engine
