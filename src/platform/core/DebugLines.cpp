/*
 * Keeps one process-wide list of debug lines and a switch that Add tests before storing. Lines
 * pile up until Clear; switching off keeps those already stored, while the registered reset drops
 * them and switches off too.
 */
#include "platform/core/DebugLines.h"

#include "platform/core/ResetRegistry.h"

namespace engine {
namespace {

struct State {
    std::vector<DebugLine> lines;
    bool enabled = false;
};

State& Lines() {
    static State state;
    return state;
}

const bool kRegistered = ResetRegistry::Register("DebugLines", [] { Lines() = State{}; });

}  // namespace

void DebugLines::Add(Vector3 start, Vector3 end, Color color) {
    if (Lines().enabled) Lines().lines.push_back({start, end, color});
}

const std::vector<DebugLine>& DebugLines::Pending() { return Lines().lines; }
void DebugLines::Clear() { Lines().lines.clear(); }
void DebugLines::SetEnabled(bool enabled) { Lines().enabled = enabled; }
bool DebugLines::IsEnabled() { return Lines().enabled; }

}  // namespace engine
