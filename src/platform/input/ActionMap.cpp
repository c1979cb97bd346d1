/*
 * Keeps one process-wide list of enabled maps and passes each control change along it in the order
 * the maps were enabled, unless a capture takes the change first. Enable and Disable keep that
 * list in step with the map's own flag, and the destructor takes the map off it. A change runs
 * from RouteToEnabledMaps through a map's Receive to its actions, whose handlers may alter the
 * list on the way.
 */
#include "platform/input/ActionMap.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/input/ControlCapture.h"

namespace engine {
namespace {

struct EnabledMaps {
    std::vector<ActionMap*> maps;
    std::vector<ActionMap*> routing;  // the maps a change is handed to, kept for its capacity
};

EnabledMaps& Enabled() {
    static EnabledMaps enabled = [] {
        EnabledMaps e;
        e.maps.reserve(16);
        e.routing.reserve(16);
        return e;
    }();
    return enabled;
}

bool IsEnabledMap(const ActionMap* map) {
    const auto& maps = Enabled().maps;
    return std::find(maps.begin(), maps.end(), map) != maps.end();
}

const bool kRegistered = ResetRegistry::Register("Input maps", [] {
    // ForgetEnabled leaves the list alone; Disable would erase from the very vector this loop is
    // walking.
    for (ActionMap* map : Enabled().maps) map->ForgetEnabled();
    Enabled().maps.clear();
});

}  // namespace

ActionMap::ActionMap(std::string name) : name_(std::move(name)) {}

ActionMap::~ActionMap() { std::erase(Enabled().maps, this); }

Action& ActionMap::Add(std::string name, ActionKind kind) {
    // A repeated name is added all the same, and Find goes on returning the earlier action. The
    // deque keeps references from previous calls valid.
    if (Find(name)) Log::Warning("Input: map \"" + name_ + "\" already has an action \"" + name + "\"");
    return actions_.emplace_back(std::move(name), kind);
}

Action* ActionMap::Find(std::string_view name) {
    for (Action& a : actions_) {
        if (a.Name() == name) return &a;
    }
    return nullptr;
}

void ActionMap::Enable() {
    if (enabled_) return;
    enabled_ = true;
    Enabled().maps.push_back(this);
}

void ActionMap::Disable() {
    if (!enabled_) return;
    // The flag and the list are settled before the actions are cancelled, so a nested Disable
    // returns at once.
    enabled_ = false;
    std::erase(Enabled().maps, this);
    for (Action& a : actions_) a.CancelHeld();
}

void ActionMap::Receive(const detail::ControlChange& change) {
    for (Action& a : actions_) {
        if (!enabled_) return;  // a handler switched the map off
        a.Receive(change, scheme_);
    }
}

void ActionMap::ForgetEnabled() {
    enabled_ = false;
    for (Action& a : actions_) a.ForgetHeld();
}

namespace detail {

void RouteToEnabledMaps(const ControlChange& change) {
    if (Captured(change)) return;
    // Handlers may enable, disable or destroy maps; each map is checked before it is used.
    auto& routing = Enabled().routing;
    // Walks a copy, because a handler that enables a map may reallocate the list. A map enabled
    // during this change first hears the next one.
    routing.assign(Enabled().maps.begin(), Enabled().maps.end());
    for (ActionMap* map : routing) {
        if (IsEnabledMap(map)) map->Receive(change);
    }
    routing.clear();
}

}  // namespace detail
}  // namespace engine
