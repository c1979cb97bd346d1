#pragma once

#include <vector>

#include "platform/core/Log.h"

namespace engine {

// The in-game log viewer: while shown, the interface overlay lists the recent log entries.
class LogViewer {
public:
    static void Show();
    static void Hide();
    [[nodiscard]] static bool IsShown();
    [[nodiscard]] static std::vector<LogEntry> Lines() { return Log::Recent(); }
};

}  // namespace engine
