#include "platform/ui/UiChanges.h"

namespace engine::ui {

namespace {

// Never reset: the event system forgets what it saw instead, so a count never repeats.
std::uint64_t& Counter() {
    static std::uint64_t count = 0;
    return count;
}

}  // namespace

void UiChanges::Note() { ++Counter(); }

std::uint64_t UiChanges::Count() { return Counter(); }

}  // namespace engine::ui
