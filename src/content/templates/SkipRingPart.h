#pragma once

// The skip ring every cutscene manager carries: a canvas of its own with a ring in the
// bottom-right corner that fills while a skip is held (cutscene/CutsceneSkip.h).
namespace content {

void RegisterSkipRingPart();

}  // namespace content
