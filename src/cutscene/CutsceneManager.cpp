#include "cutscene/CutsceneManager.h"

namespace {

bool& Playing() {
    static bool playing = false;
    [[maybe_unused]] static const bool kReset =
        engine::ResetRegistry::Register("CutsceneManager::NowCutscenePlaying", [] { playing = false; });
    return playing;
}

}  // namespace

bool CutsceneManager::NowCutscenePlaying() { return Playing(); }

void CutsceneManager::SetNowCutscenePlaying(bool value) { Playing() = value; }

void CutsceneManager::OnDisable() {
    TempSingleton::OnDisable();
    Playing() = false;
}
