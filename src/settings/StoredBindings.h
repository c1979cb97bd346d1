#pragma once

#include <nlohmann/json.hpp>

#include "platform/input/ActionBindings.h"

namespace engine {
class SaveStore;
}

namespace settings {

// The controls page's bindings in the save store, under "Settings.Controls": for each action
// id its "keys" and "buttons", two control names or null each.
struct StoredBindings {
    static constexpr const char* kKey = "Settings.Controls";

    // A missing key or action keeps the defaults; anything that cannot be used (an unknown
    // action or control name, a control twice in a group, Escape off pause) drops the whole
    // stored set with a logged warning, and the defaults are kept.
    static engine::ActionBindings Read(const engine::SaveStore& store);
    // The value Read takes back.
    static nlohmann::ordered_json ToJson(const engine::ActionBindings& bindings);
};

}  // namespace settings
