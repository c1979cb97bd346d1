#pragma once

#include "core/TempSingleton.h"

// The level's cutscene player. So far it only records whether a cutscene is playing, which the
// character's running and turning read.
class CutsceneManager : public TempSingleton<CutsceneManager> {
public:
    [[nodiscard]] static bool NowCutscenePlaying();
    static void SetNowCutscenePlaying(bool value);

protected:
    void OnDisable() override;
};
