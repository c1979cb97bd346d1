#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace stage {

// Per-placement settings; each object kind gives the fields its own meaning and ignores the rest.
struct OptionValue {
    std::int32_t intOption = 0;
    float floatOption1 = 0;
    float floatOption2 = 0;
    engine::Vector3 vectorOption1;
    engine::Vector3 vectorOption2;
    bool boolOption = false;

    bool operator==(const OptionValue&) const = default;
};

}  // namespace stage
