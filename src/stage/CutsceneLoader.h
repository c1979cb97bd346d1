#pragma once

#include "stage/IStageDataLoader.h"

namespace stage {

class StageManager;

// Starts the level's cutscene, which runs itself once made. A level without one is complete
// at once but does not call back.
class CutsceneLoader : public StageDataLoaderBase {
public:
    explicit CutsceneLoader(StageManager& manager);

    void Load(const StageDataCopy& dataCopy, Complete complete) override;
};

}  // namespace stage
