#pragma once

#include "screens/UIScene.h"

namespace UI {

// The pause screen, a scene loaded over the level: it dims the music and stops the game clock
// while it is open, and offers resuming and quitting to the title.
class PauseUI : public UIScene<PauseUI> {
public:
    static constexpr float kDimmedMusic = 0.3f;

    // Closes the screen (bound to the resume button and its back key).
    void Resume();
    // Closes the screen, then goes to the title once the game runs again.
    void QuitGame();

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    bool _pauseRequested = false;  // the pause request of one frame after creation went out
    bool _closing = false;         // a second press of resume or quit changes nothing
};

}  // namespace UI
