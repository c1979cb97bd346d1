/*
 * Maps each reverb preset to its name and its OpenAL EFX parameters through one constant table.
 * The lookups use the enum value as the index, so the table's order and the enumeration must
 * change together; a row out of place would give a preset another one's name and sound.
 */
#include "platform/audio/ReverbPresets.h"

#include <array>

namespace engine {

namespace {

struct Entry {
    std::string_view name;
    EFXEAXREVERBPROPERTIES properties;
};

// In enumeration order, Off first.
const std::array<Entry, static_cast<std::size_t>(ReverbPreset::Count)> kPresets{{
    {"Off", {}},
    {"Generic", EFX_REVERB_PRESET_GENERIC},
    {"PaddedCell", EFX_REVERB_PRESET_PADDEDCELL},
    {"Room", EFX_REVERB_PRESET_ROOM},
    {"Bathroom", EFX_REVERB_PRESET_BATHROOM},
    {"LivingRoom", EFX_REVERB_PRESET_LIVINGROOM},
    {"StoneRoom", EFX_REVERB_PRESET_STONEROOM},
    {"Auditorium", EFX_REVERB_PRESET_AUDITORIUM},
    {"ConcertHall", EFX_REVERB_PRESET_CONCERTHALL},
    {"Cave", EFX_REVERB_PRESET_CAVE},
    {"Arena", EFX_REVERB_PRESET_ARENA},
    {"Hangar", EFX_REVERB_PRESET_HANGAR},
    {"CarpetedHallway", EFX_REVERB_PRESET_CARPETEDHALLWAY},
    {"Hallway", EFX_REVERB_PRESET_HALLWAY},
    {"StoneCorridor", EFX_REVERB_PRESET_STONECORRIDOR},
    {"Alley", EFX_REVERB_PRESET_ALLEY},
    {"Forest", EFX_REVERB_PRESET_FOREST},
    {"City", EFX_REVERB_PRESET_CITY},
    {"Mountains", EFX_REVERB_PRESET_MOUNTAINS},
    {"Quarry", EFX_REVERB_PRESET_QUARRY},
    {"Plain", EFX_REVERB_PRESET_PLAIN},
    {"ParkingLot", EFX_REVERB_PRESET_PARKINGLOT},
    {"SewerPipe", EFX_REVERB_PRESET_SEWERPIPE},
    {"Underwater", EFX_REVERB_PRESET_UNDERWATER},
    {"Drugged", EFX_REVERB_PRESET_DRUGGED},
    {"Dizzy", EFX_REVERB_PRESET_DIZZY},
    {"Psychotic", EFX_REVERB_PRESET_PSYCHOTIC},
}};

}  // namespace

// Null means no reverb, for Off as well as for a value outside the table. Otherwise the pointer
// leads into the constant table, so it stays valid and the caller must not free it.
const EFXEAXREVERBPROPERTIES* ReverbProperties(ReverbPreset preset) {
    const auto index = static_cast<std::size_t>(preset);
    if (preset == ReverbPreset::Off || index >= kPresets.size()) return nullptr;
    return &kPresets[index].properties;
}

// Checks a plain number before the cast, so that a negative one, or one equal to Count or above,
// gives nothing instead of an invalid preset.
std::optional<ReverbPreset> ReverbPresetFromNumber(int number) {
    if (number < 0 || number >= static_cast<int>(ReverbPreset::Count)) return std::nullopt;
    return static_cast<ReverbPreset>(number);
}

// Off has a name here although ReverbProperties gives null for it.
std::string_view ToString(ReverbPreset preset) {
    const auto index = static_cast<std::size_t>(preset);
    return index < kPresets.size() ? kPresets[index].name : "Unknown";
}

}  // namespace engine
