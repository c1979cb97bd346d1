/*
 * Dims the music on creation and requests the pause one wait later, then undoes both in OnDisable;
 * Resume and QuitGame unload the scene, which _closing lets happen once.
 */
#include "screens/PauseUI.h"

#include "sound/BGMPlayer.h"
#include "core/GameManager.h"
#include "core/UUtil.h"

namespace UI {

void PauseUI::OnCreate() {
    UIScene::OnCreate();
    BGMPlayer::Instance()->SetVolume(kDimmedMusic, 1, true);
    UUtil::Wait(1, [self = engine::Ref<PauseUI>(this)] {
        // A screen closed within its first frame asked for nothing and withdraws nothing.
        if (!self) return;
        self->_pauseRequested = true;
        GameManager::SetPause(true);
    });
}

void PauseUI::OnDisable() {
    UIScene::OnDisable();
    // Withdraws only a request that went out; clearing the flag keeps a second disable from
    // withdrawing it again.
    if (_pauseRequested) GameManager::SetPause(false);
    _pauseRequested = false;
    BGMPlayer::Instance()->SetVolume(1, 1, true);
}

void PauseUI::Resume() {
    if (_closing) return;
    _closing = true;
    UnLoad();
}

void PauseUI::QuitGame() {
    if (_closing) return;
    _closing = true;
    UnLoad([] { GameManager::LoadScene("Title", 1); });
}

}  // namespace UI
