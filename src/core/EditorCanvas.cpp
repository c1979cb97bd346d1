/*
 * Hands the call straight to the engine's log viewer.
 */
#include "core/EditorCanvas.h"

#include "platform/core/LogViewer.h"

void EditorCanvas::ShowLogViewer() { engine::LogViewer::Show(); }
