#pragma once

#include <cstdint>

namespace engine {

// Identity of a live scene object or component. A slot's generation moves on when its owner
// is destroyed, so every identity taken earlier reads as dead from then on.
struct LiveId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 is never alive
    bool operator==(const LiveId&) const = default;
};

namespace liveness {
LiveId Acquire();
void Release(LiveId id);
bool IsAlive(LiveId id);
}  // namespace liveness

}  // namespace engine
