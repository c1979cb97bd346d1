/*
 * Asks for the cutscene's object by its identifier and reports completion without waiting for it,
 * so a slow spawn does not hold the level back.
 */
#include "stage/CutsceneLoader.h"

#include "platform/assets/Assets.h"
#include "stage/StageManager.h"

namespace stage {

CutsceneLoader::CutsceneLoader(StageManager& manager) { manager.AddDataLoader(*this); }

void CutsceneLoader::Load(const StageDataCopy& dataCopy, Complete complete) {
    if (!dataCopy.cutscene.IsValid()) {
        SetIsComplete(true);
        return;
    }
    engine::Assets::SpawnLater(dataCopy.cutscene.id, nullptr, {});
    SetIsComplete(true);
    if (complete) complete();
}

}  // namespace stage
