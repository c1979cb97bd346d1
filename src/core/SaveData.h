#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The player's progress: the furthest level cleared, the open chapter and the flags of the
// cutscenes and tutorials seen. Positions compare as level + chapter × 1000.
class SaveData {
public:
    using BoolVars = nlohmann::ordered_map<std::string, bool>;

    static constexpr std::string_view kStoreKey = "SaveData";
    static constexpr std::array<std::string_view, 12> kFlagNames = {
        "watchIntro",    "watchIntroGameView", "watchOutro",    "watchMemory1",
        "watchMemory2",  "watchMemory3",       "watchChapter1", "watchChapter2",
        "watchChapter3", "watchChapter4",      "watchChapter2Intro", "watchTutorial"};

    // The widest the stored numbers may be: chapters from 0, levels of a chapter from -1.
    static constexpr std::int32_t kMostChapters = 99;
    static constexpr std::int32_t kMostLevels = 999;

    std::int32_t clearedChapter = 0;
    std::int32_t unlockedChapter = 0;
    std::int32_t clearedStage = 0;
    BoolVars boolVars;  // empty in a newly constructed record; Fresh() fills it

    // The record a new player starts with: the integers 0 and the twelve flags, all false.
    static SaveData Fresh();

    [[nodiscard]] std::int32_t StageProcessCount() const { return clearedStage + clearedChapter * 1000; }
    [[nodiscard]] bool IsClearedStage(std::int32_t chapter, std::int32_t level) const {
        return StageProcessCount() >= level + chapter * 1000;
    }
    [[nodiscard]] bool IsUnLockedStage(std::int32_t chapter, std::int32_t level) const {
        return StageProcessCount() + 1 >= level + chapter * 1000;
    }

    // Writes the whole record to the save store under "SaveData". Progress never moves back
    // from what the store holds: the furthest cleared level, the highest open chapter and every
    // flag set there are kept, here and in the store (a record deleted from the store is gone).
    void Save();
    // Takes the further progress of the two and the flags set in either.
    void KeepFurthest(const SaveData& other);
    // Removes the stored record and makes this one fresh; nothing is written, so the next start
    // finds no record either.
    void Delete();
    // The record stored under "SaveData", or a fresh one when there is none (logged as "SaveData
    // Key Doesn't Exist And Create") or it is damaged: then the damaged value is first kept aside
    // in the store (SaveStore::KeepAside), so the next Save loses nothing, and that is logged.
    static SaveData Load();

    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    // The stored form back; a record missing some flags gets them as false. Nothing (with the
    // reason in `error`) when the value is not a record. Numbers outside what the game makes
    // (chapters 0 to 99, levels -1 to 999) are brought inside, logged.
    static std::optional<SaveData> FromJson(const nlohmann::ordered_json& stored, std::string& error);
};
