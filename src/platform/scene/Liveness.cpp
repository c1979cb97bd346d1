/*
 * Hands out identities as slot and generation pairs, reusing released slots, and calls an identity
 * alive only while its generation matches the slot's.
 */
#include "platform/scene/Liveness.h"

#include <vector>

namespace engine::liveness {
namespace {

struct Table {
    std::vector<std::uint32_t> generations{0};  // slot 0 stays unused: the empty identity
    std::vector<std::uint32_t> free;
};

// Never reset: identities from before a reset must stay dead.
Table& State() {
    static Table table;
    return table;
}

}  // namespace

LiveId Acquire() {
    auto& t = State();
    std::uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.generations.size());
        t.generations.push_back(0);
    }
    std::uint32_t& gen = t.generations[slot];
    // Skips 0 on overflow, as 0 is never alive. Slot 1 starts at generation 1, release makes it 2
    // and reuse 3, so {1, 1} stays dead.
    gen = gen + 1 == 0 ? 1 : gen + 1;
    return {slot, gen};
}

void Release(LiveId id) {
    // Keeps a second release from putting the slot on the free list twice.
    if (!IsAlive(id)) return;
    auto& t = State();
    ++t.generations[id.slot];
    if (t.generations[id.slot] == 0) t.generations[id.slot] = 1;
    t.free.push_back(id.slot);
}

bool IsAlive(LiveId id) {
    const auto& t = State();
    return id.generation != 0 && id.slot < t.generations.size() && t.generations[id.slot] == id.generation;
}

}  // namespace engine::liveness
