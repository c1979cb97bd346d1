#pragma once

#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "stage/OptionValue.h"

// The camera zones' gates and offset as a symbol line gives them, and the options they make.
namespace levelc {

// Gates are placed relative to each placement of the symbol, in cells; z is the gate's angle
// in degrees about z (the offset zone stores it; the confusion zone's template sets its own).
struct ZoneSettings {
    engine::Vector3 gate1{0, 0, 0};
    engine::Vector3 gate2{12, 0, 180};
    engine::Vector3 offset{0, 4, 0};
};

// Which layout a template's options follow, if it is a camera zone.
enum class ZoneKind { Confusion, Offset };
[[nodiscard]] std::optional<ZoneKind> ZoneKindOf(const std::string& templateAddress);

// The options of one placement at `at`: the gates' world positions (and angles) and the offset
// in the zone's layout; `base` supplies what the zone settings do not (an offset zone's bool).
[[nodiscard]] stage::OptionValue ZoneOptions(ZoneKind kind, const ZoneSettings& zone, const stage::OptionValue& base,
                                             engine::Vector3 at);

}  // namespace levelc
