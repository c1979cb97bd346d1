#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The numeric identifier of a name (animation parameters, material properties): the same name
// always gives the same number, in every run, so identifiers can be computed once and stored.
constexpr std::int32_t NameId(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

}  // namespace engine
