#pragma once

#include <cstdint>

namespace engine::ui {

// Counts the changes that can move the selection or what input may reach: a button, graphic,
// rectangle, group, canvas or panel coming, going (shown, hidden, destroyed) or changing a
// flag or its layout, and the screen resizing. The event system checks its selection again
// only when the count has moved, so a frame where nothing changed walks no tree.
class UiChanges {
public:
    static void Note();
    [[nodiscard]] static std::uint64_t Count();
};

}  // namespace engine::ui
