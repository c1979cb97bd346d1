#pragma once

#include "core/Singleton.h"

// Opens the in-game log viewer for an authored control; does nothing else.
class EditorCanvas : public Singleton<EditorCanvas> {
public:
    void ShowLogViewer();
};
