/*
 * Translates action bindings to and from JSON in the save store. Read hands the stored value to
 * Parse, which lays each action's entry over the defaults through ReadSlots and then has the whole
 * set checked. Each failure comes back as a piece of text that the caller extends, ending in one
 * logged warning and the default bindings.
 */
#include "settings/StoredBindings.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/save/SaveStore.h"

namespace settings {
namespace {

using engine::ActionBindings;
using Column = ActionBindings::Column;
using Json = nlohmann::ordered_json;

constexpr const char* ColumnName(Column column) { return column == Column::Key ? "keys" : "buttons"; }

// Reads one action's stored slots into `into`; returns why they cannot be read, or empty.
std::string ReadSlots(const Json& stored, engine::BindableAction action, ActionBindings& into) {
    if (!stored.is_object()) return " is not an object";
    // Field names are checked before anything is read, so a misspelt one is refused instead of
    // passing for a missing column.
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        if (it.key() != "keys" && it.key() != "buttons") return " has an unknown field \"" + it.key() + "\"";
    }
    for (Column column : {Column::Key, Column::Button}) {
        const auto found = stored.find(ColumnName(column));
        // A missing column keeps its defaults, while a list that is present decides both slots.
        if (found == stored.end()) continue;
        if (!found->is_array() || found->size() > ActionBindings::kSlots) {
            return std::string(".") + ColumnName(column) + " is not a list of at most two names";
        }
        for (int slot = 0; slot < ActionBindings::kSlots; ++slot) {
            // A short list counts as filled up with null: one name sets slot 0 and clears slot 1.
            const Json* name = slot < int(found->size()) ? &(*found)[std::size_t(slot)] : nullptr;
            if (!name || name->is_null()) {
                into.Set(action, column, slot, std::nullopt);
                continue;
            }
            if (!name->is_string()) return std::string(".") + ColumnName(column) + " holds something that is not a name";
            const auto control = engine::FindControl(ActionBindings::DeviceOf(column), name->get<std::string>());
            if (!control) return std::string(".") + ColumnName(column) + " names an unknown control \"" + name->get<std::string>() + "\"";
            into.Set(action, column, slot, control);
        }
    }
    return {};
}

std::optional<ActionBindings> Parse(const Json& stored, std::string& why) {
    if (!stored.is_object()) {
        why = " is not an object";
        return std::nullopt;
    }
    // ReadSlots writes straight into this copy, so a failure halfway leaves it half filled;
    // returning nullopt throws it away.
    ActionBindings bindings = ActionBindings::Defaults();
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        const auto action = ActionBindings::Named(it.key());
        if (!action) {
            why = " names an unknown action \"" + it.key() + "\"";
            return std::nullopt;
        }
        if (auto fault = ReadSlots(it.value(), *action, bindings); !fault.empty()) {
            // The path grows outwards: for an action id x with a number under keys, the warning
            // names Settings.Controls.x.keys.
            why = "." + it.key() + fault;
            return std::nullopt;
        }
    }
    // Checked once all entries are in, as a clash can lie between a stored entry and a default or
    // one read later.
    if (auto fault = bindings.Fault(); !fault.empty()) {
        why = " cannot be used: " + fault;
        return std::nullopt;
    }
    return bindings;
}

}  // namespace

ActionBindings StoredBindings::Read(const engine::SaveStore& store) {
    const auto stored = store.Get(kKey);
    // A stored null counts as nothing stored and gives no warning.
    if (!stored || stored->is_null()) return ActionBindings::Defaults();
    std::string why;
    if (auto bindings = Parse(*stored, why)) return *bindings;
    engine::Log::Warning(std::string("Settings: stored ") + kKey + why + "; using the default bindings");
    return ActionBindings::Defaults();
}

nlohmann::ordered_json StoredBindings::ToJson(const ActionBindings& bindings) {
    Json all = Json::object();
    for (const auto& d : ActionBindings::All()) {
        Json entry = Json::object();
        for (Column column : {Column::Key, Column::Button}) {
            Json names = Json::array();
            for (int slot = 0; slot < ActionBindings::kSlots; ++slot) {
                const auto control = bindings.Get(d.action, column, slot);
                // Empty slots are written as null, so a control in slot 1 stays there and a
                // cleared slot does not return to its default when read.
                names.push_back(control ? Json(std::string(engine::InfoOf(*control).name)) : Json(nullptr));
            }
            entry[ColumnName(column)] = std::move(names);
        }
        all[std::string(d.id)] = std::move(entry);
    }
    return all;
}

}  // namespace settings
