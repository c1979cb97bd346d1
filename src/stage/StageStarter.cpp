/*
 * Registers a callback that hands the next stage manager its chapter and level, then loads the
 * scene; the registration has to come before the load.
 */
#include "stage/StageStarter.h"

#include <string>

#include "core/CachePool.h"
#include "core/GameManager.h"
#include "stage/StageManager.h"

namespace stage {

void StageStarter::StartLevel(int chapter, int level) {
    StageManager::OnInit().Add([chapter, level](StageManager& manager) {
        manager.SetStartChapter(chapter);
        manager.SetStartStageLevel(level);
    });
    GameManager::LoadScene(std::string(CachePool::SceneName_InGame), 1);
}

}  // namespace stage
