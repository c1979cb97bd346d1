/*
 * Recognises the camera zones by their exact template address and packs the gates and offset of
 * one placement into the general option fields, in a layout that depends on the kind of zone.
 */
#include "levelc/ZoneOptions.h"

namespace levelc {

std::optional<ZoneKind> ZoneKindOf(const std::string& templateAddress) {
    if (templateAddress == "Camera Confusion Zone") return ZoneKind::Confusion;
    if (templateAddress == "Camera Offset Zone") return ZoneKind::Offset;
    return std::nullopt;
}

stage::OptionValue ZoneOptions(ZoneKind kind, const ZoneSettings& zone, const stage::OptionValue& base,
                               engine::Vector3 at) {
    const engine::Vector3 g1{at.x + zone.gate1.x, at.y + zone.gate1.y, 0};
    const engine::Vector3 g2{at.x + zone.gate2.x, at.y + zone.gate2.y, 0};
    stage::OptionValue o;
    if (kind == ZoneKind::Confusion) {
        o.vectorOption1 = g1;
        o.vectorOption2 = g2;
        return o;
    }
    // For a placement at (10, 5) with the default gates, g2 is (22, 5), intOption is 180 and
    // vectorOption2 is (22, 5, 0), its last number being the first gate's angle. The cast drops
    // any fraction of the second angle.
    o.intOption = static_cast<std::int32_t>(zone.gate2.z);
    o.floatOption1 = zone.offset.x;
    o.floatOption2 = zone.offset.y;
    o.vectorOption1 = {zone.offset.z, g1.x, g1.y};
    o.vectorOption2 = {g2.x, g2.y, zone.gate1.z};
    o.boolOption = base.boolOption;
    return o;
}

}  // namespace levelc
