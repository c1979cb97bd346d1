/*
 * Holds the one current screen size, cleans what is set, and counts real changes so that layouts
 * and the selection check know when to redo their work.
 */
#include "platform/ui/Screen.h"

#include <cmath>

#include "platform/core/ResetRegistry.h"
#include "platform/ui/UiChanges.h"

namespace engine::ui {

namespace {

Vector2& Current() {
    static Vector2 size = Screen::kHeadlessSize;
    return size;
}

std::uint64_t& ChangeCount() {
    static std::uint64_t count = 0;
    return count;
}

float Sane(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

const bool kRegistered = ResetRegistry::Register("Screen", [] { Current() = Screen::kHeadlessSize; });

}  // namespace

Vector2 Screen::Size() { return Current(); }

std::uint64_t Screen::Changes() { return ChangeCount(); }

void Screen::SetSize(Vector2 pixels) {
    const Vector2 size{Sane(pixels.x), Sane(pixels.y)};
    // Compared after cleaning, so setting (-5, 720) twice in a row stores (0, 720) and counts at
    // most once.
    if (size.x == Current().x && size.y == Current().y) return;
    Current() = size;
    ++ChangeCount();
    UiChanges::Note();  // what covers the whole screen may change
}

}  // namespace engine::ui
