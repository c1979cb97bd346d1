/*
 * Keeps entries sorted by creation sequence, so joining, leaving and finding a pass's place are
 * binary searches, and leaves holes instead of erasing so that indexes hold until Compact.
 */
#include "platform/scene/HookList.h"

#include <algorithm>

namespace engine::detail {

std::vector<HookList::Entry>::iterator HookList::Find(std::uint64_t sequence) {
    return std::lower_bound(entries_.begin(), entries_.end(), sequence,
                            [](const Entry& e, std::uint64_t s) { return e.sequence < s; });
}

void HookList::Join(Component& component, std::uint64_t sequence) {
    const auto at = Find(sequence);
    if (at != entries_.end() && at->sequence == sequence) {
        // It left earlier this frame: its hole is its place.
        at->component = &component;
        --holes_;
        return;
    }
    // Only an insertion that shifts entries counts: with 3 and 7 listed, joining 5 moves 7, while
    // joining 9 appends and a running pass still reaches it by index.
    if (at != entries_.end()) ++insertions_;
    entries_.insert(at, {sequence, &component});
}

void HookList::Leave(std::uint64_t sequence) {
    const auto at = Find(sequence);
    if (at == entries_.end() || at->sequence != sequence) return;
    at->component = nullptr;
    ++holes_;
}

void HookList::Compact() {
    if (holes_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    holes_ = 0;
}

// Works for a hole too: with 3, 5 and 7 listed, After(5) is 2.
std::size_t HookList::After(std::uint64_t sequence) const {
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), sequence,
                                     [](std::uint64_t s, const Entry& e) { return s < e.sequence; });
    return static_cast<std::size_t>(at - entries_.begin());
}

}  // namespace engine::detail
