#include "core/SaveData.h"

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

#include "platform/core/Log.h"
#include "platform/save/SaveStore.h"

SaveData SaveData::Fresh() {
    SaveData fresh;
    for (std::string_view name : kFlagNames) fresh.boolVars.emplace(std::string(name), false);
    return fresh;
}

void SaveData::Save() {
    auto& store = engine::SaveStore::Main();
    std::string error;
    if (const auto stored = store.Get(kStoreKey)) {
        if (const auto kept = FromJson(*stored, error)) KeepFurthest(*kept);
    }
    store.Set(kStoreKey, ToJson());
}

void SaveData::KeepFurthest(const SaveData& other) {
    if (other.StageProcessCount() > StageProcessCount()) {
        clearedChapter = other.clearedChapter;
        clearedStage = other.clearedStage;
    }
    unlockedChapter = std::max(unlockedChapter, other.unlockedChapter);
    for (const auto& [name, set] : other.boolVars) {
        if (set) boolVars[name] = true;
    }
}

void SaveData::Delete() {
    engine::SaveStore::Main().Delete(kStoreKey);
    *this = Fresh();
}

SaveData SaveData::Load() {
    auto& store = engine::SaveStore::Main();
    if (!store.Has(kStoreKey)) {
        engine::Log::Info("SaveData Key Doesn't Exist And Create");
        return Fresh();  // first written by the first Save
    }
    std::string error = "it is not valid JSON";
    if (const auto stored = store.Get(kStoreKey)) {
        if (auto record = FromJson(*stored, error)) return std::move(*record);
    }
    const auto aside = store.KeepAside(kStoreKey);
    engine::Log::Error("Progress cannot be read, starting fresh: the stored record is damaged (" + error + "); " +
                       (aside ? "it is kept in the save store as '" + *aside + "'"
                              : std::string("it could not be kept aside and the next save replaces it")));
    return Fresh();
}

nlohmann::ordered_json SaveData::ToJson() const {
    nlohmann::ordered_json stored;
    stored["clearedChapter"] = clearedChapter;
    stored["unlockedChapter"] = unlockedChapter;
    stored["clearedStage"] = clearedStage;
    nlohmann::ordered_json flags = nlohmann::ordered_json::object();
    for (const auto& [name, value] : boolVars) flags[name] = value;
    stored["boolVars"] = flags;
    return stored;
}

std::optional<SaveData> SaveData::FromJson(const nlohmann::ordered_json& stored, std::string& error) {
    if (!stored.is_object()) {
        error = "the stored record is not an object";
        return std::nullopt;
    }
    SaveData record;
    for (auto [name, field] : {std::pair{"clearedChapter", &record.clearedChapter},
                               std::pair{"unlockedChapter", &record.unlockedChapter},
                               std::pair{"clearedStage", &record.clearedStage}}) {
        const auto it = stored.find(name);
        if (it == stored.end()) continue;  // missing integers read as 0
        if (!it->is_number_integer() || *it < std::numeric_limits<std::int32_t>::min() ||
            *it > std::numeric_limits<std::int32_t>::max()) {
            error = std::string("\"") + name + "\" is not a 32-bit whole number";
            return std::nullopt;
        }
        *field = it->get<std::int32_t>();
    }
    // Far out of range they would overflow the position arithmetic; the game never writes them.
    for (auto [name, field, low, high] : {std::tuple{"clearedChapter", &record.clearedChapter, 0, kMostChapters},
                                          std::tuple{"unlockedChapter", &record.unlockedChapter, 0, kMostChapters},
                                          std::tuple{"clearedStage", &record.clearedStage, -1, kMostLevels}}) {
        if (*field >= low && *field <= high) continue;
        engine::Log::Warning(std::string("Progress: \"") + name + "\" of " + std::to_string(*field) +
                             " is out of range; read as " + std::to_string(std::clamp(*field, low, high)));
        *field = std::clamp(*field, low, high);
    }
    if (const auto flags = stored.find("boolVars"); flags != stored.end()) {
        if (!flags->is_object()) {
            error = "\"boolVars\" is not a map of flags";
            return std::nullopt;
        }
        for (const auto& [name, value] : flags->items()) {
            if (!value.is_boolean()) {
                error = "flag \"" + name + "\" is not true or false";
                return std::nullopt;
            }
            record.boolVars[name] = value.get<bool>();
        }
    }
    // Every reader expects all twelve flags.
    for (std::string_view name : kFlagNames) record.boolVars.emplace(std::string(name), false);
    return record;
}
