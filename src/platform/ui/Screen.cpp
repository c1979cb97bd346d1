#include "platform/ui/Screen.h"

#include <cmath>

#include "platform/core/ResetRegistry.h"

namespace engine::ui {

namespace {

Vector2& Current() {
    static Vector2 size = Screen::kHeadlessSize;
    return size;
}

float Sane(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

const bool kRegistered = ResetRegistry::Register("Screen", [] { Current() = Screen::kHeadlessSize; });

}  // namespace

Vector2 Screen::Size() { return Current(); }

void Screen::SetSize(Vector2 pixels) { Current() = {Sane(pixels.x), Sane(pixels.y)}; }

}  // namespace engine::ui
