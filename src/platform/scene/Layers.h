#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;

// The 32 object layers by number and name. The engine names a few; the game names the rest.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;

    static void Define(int index, std::string_view name);
    // -1 for a name nobody defined.
    static int IndexOf(std::string_view name);
    static const std::string& NameOf(int index);
    // Unknown names add nothing to the mask.
    static LayerMask MaskOf(std::initializer_list<std::string_view> names);
    static constexpr LayerMask Bit(int index) { return index >= 0 && index < kCount ? 1u << index : 0u; }
};

}  // namespace engine
