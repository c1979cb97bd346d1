/*
 * Leaves the ending by loading the title scene through GameManager.
 */
#include "story/EndingScene.h"

#include <string>

#include "core/CachePool.h"
#include "core/GameManager.h"

void EndingScene::ToTitle() { GameManager::LoadScene(std::string(CachePool::SceneName_Title), 1); }
