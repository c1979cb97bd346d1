/*
 * Keeps one flag for the whole process that says whether the log viewer is shown, and registers a
 * reset that hides it.
 */
#include "platform/core/LogViewer.h"

#include "platform/core/ResetRegistry.h"

namespace engine {
namespace {

bool& Shown() {
    static bool shown = false;
    return shown;
}

const bool kRegistered = ResetRegistry::Register("LogViewer", [] { Shown() = false; });

}  // namespace

void LogViewer::Show() { Shown() = true; }
void LogViewer::Hide() { Shown() = false; }
bool LogViewer::IsShown() { return Shown(); }

}  // namespace engine
