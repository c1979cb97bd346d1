#include "cutscene/CutsceneSkip.h"

#include <algorithm>

#include "cutscene/Cutscene.h"
#include "cutscene/CutsceneManager.h"
#include "platform/runtime/Time.h"

void CutsceneSkip::OnEnable() {
    Component::OnEnable();
    _input->UI.Enable();
    _input->Player.Enable();
}

void CutsceneSkip::OnDisable() {
    Component::OnDisable();
    _input->Disable();
    _heldSince = -1;
    Show(0);
}

bool CutsceneSkip::Held() const {
    return _input->UI.Submit.IsHeld() || _input->UI.Click.IsHeld() || _input->Player.Jump.IsHeld();
}

void CutsceneSkip::OnFrame() {
    Component::OnFrame();
    if (!Held()) {
        _spent = false;
        _heldSince = -1;
        Show(0);
        return;
    }
    const CutsceneManager* manager = CutsceneManager::Instance();
    Cutscene* playing =
        manager && CutsceneManager::NowCutscenePlaying() ? manager->CurrentPlayingCutscene() : nullptr;
    if (!playing || _spent) {
        _heldSince = -1;
        Show(0);
        return;
    }
    // Real time, so a pause or slow motion does not stretch the hold.
    const double now = engine::Time::RealNow();
    if (_heldSince < 0) _heldSince = now;
    if (now + engine::Time::kDueSlackSeconds >= _heldSince + kHoldSeconds) {
        _spent = true;
        _heldSince = -1;
        Show(0);
        playing->Skip();
        return;
    }
    Show(static_cast<float>(std::clamp((now - _heldSince) / kHoldSeconds, 0.0, 1.0)));
}

void CutsceneSkip::Show(float progress) {
    _progress = progress;
    const bool shown = progress > 0;
    if (engine::ui::Image* image = ring.Get()) {
        image->SetFillAmount(progress);
        image->SetEnabled(shown);
    }
    if (engine::ui::Image* image = track.Get()) image->SetEnabled(shown);
}
