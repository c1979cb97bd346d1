#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color;
};

// Lines that development views draw for one frame: the renderer shows and clears them.
class DebugLines {
public:
    static void Add(Vector3 start, Vector3 end, Color color);
    [[nodiscard]] static const std::vector<DebugLine>& Pending();
    static void Clear();
    // Off in shipped play: adding costs nothing then.
    static void SetEnabled(bool enabled);
    [[nodiscard]] static bool IsEnabled();
};

}  // namespace engine
