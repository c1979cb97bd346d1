#pragma once

#include <optional>
#include <string_view>

#include <AL/efx-presets.h>

namespace engine {

// The standard reverb environments by the numbers the level data stores: 0 is no reverb,
// then the classic environment list in its usual order.
enum class ReverbPreset {
    Off,
    Generic,
    PaddedCell,
    Room,
    Bathroom,
    LivingRoom,
    StoneRoom,
    Auditorium,
    ConcertHall,
    Cave,
    Arena,
    Hangar,
    CarpetedHallway,
    Hallway,
    StoneCorridor,
    Alley,
    Forest,
    City,
    Mountains,
    Quarry,
    Plain,
    ParkingLot,
    SewerPipe,
    Underwater,
    Drugged,
    Dizzy,
    Psychotic,
    Count
};

// Null for Off and for numbers outside the table.
[[nodiscard]] const EFXEAXREVERBPROPERTIES* ReverbProperties(ReverbPreset preset);
[[nodiscard]] std::optional<ReverbPreset> ReverbPresetFromNumber(int number);
[[nodiscard]] std::string_view ToString(ReverbPreset preset);

}  // namespace engine
