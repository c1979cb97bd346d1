/*
 * Shows the touch controls and walks a first play through the two tutorial pages. When the save
 * lacks the tutorial flag, OnFirstFrame begins a timed wait, at once or on the first touch, that
 * ends in StartJumpTutorial. That pauses the game, StartSlowTutorial moves on to the second page,
 * and CheckSlowTutorial lifts the pause. Key handlers only note their wish in _keyTurn, which
 * OnFrame spends, while the on-screen buttons call the page methods directly.
 */
#include "player/MobileInputUI.h"

#include <utility>

#include "core/GameManager.h"
#include "core/UUtil.h"
#include "cutscene/CutsceneManager.h"
#include "platform/core/ResetRegistry.h"
#include "platform/input/PlayerInput.h"
#include "platform/input/TouchDevice.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "player/PlayerCharacter.h"
#include "settings/TouchLayout.h"

namespace {

constexpr const char* kTutorialFlag = "watchTutorial";

// Shared by every instance, so a touch seen in one scene still counts in the next; the reset is
// registered on the first call.
bool& TouchSeenFlag() {
    static bool seen = false;
    [[maybe_unused]] static const bool kReset = engine::ResetRegistry::Register("MobileInputUI.touch", [] { seen = false; });
    return seen;
}

template <typename T>
void SetRunning(const engine::Ref<T>& component, bool enabled) {
    if (T* c = component.Get()) c->SetEnabled(enabled);
}

// A control switched off lets taps through to the tutorial's overlay behind it, so a tap
// anywhere turns the page.
void SetControl(const engine::Ref<engine::ui::PointerTrigger>& control, bool enabled) {
    engine::ui::PointerTrigger* trigger = control.Get();
    if (!trigger) return;
    trigger->SetEnabled(enabled);
    if (auto* face = trigger->Object().Find<engine::ui::Image>()) face->SetPointerTarget(enabled);
}

}  // namespace

bool MobileInputUI::TouchSeen() { return TouchSeenFlag() || engine::TouchDevice::IsPresent(); }

void MobileInputUI::OnCreate() {
    UIScene::OnCreate();
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(Object().Find<engine::ui::CanvasGroup>());
    SetRunning(jumpButtonDescription, false);
    SetRunning(jumpButtonHighlight, false);
    SetRunning(slowButtonDescription, false);
    SetRunning(slowButtonHighlight, false);

    _input = std::make_unique<engine::PlayerInput>();
    _input->UI.Click.OnPerformed.Add(this, &MobileInputUI::OnTouch);
    // Acted on in the frame, once every map has had the key: a handler after this one must
    // still find the game standing still, and a gamepad's south button (Submit and Jump at
    // once) turns one page.
    _input->UI.Submit.OnPerformed.Add([this](const engine::ActionContext&) { _keyTurn = KeyTurn::Next; });
    _input->Player.Jump.OnPerformed.Add([this](const engine::ActionContext&) { _keyTurn = KeyTurn::Next; });
    _input->Player.Slow.OnPerformed.Add([this](const engine::ActionContext&) {
        // A Next noted in the same frame wins whichever handler runs first, because the Next
        // handlers overwrite and this one does not.
        if (_keyTurn == KeyTurn::None) _keyTurn = KeyTurn::EndSlowPage;
    });

    if (TouchSeen()) {
        ShowControls();
    } else if (auto* group = _canvasGroup.Get()) {
        // Invisible and out of the way of the mouse until a finger shows this is a phone.
        group->SetAlpha(0);
        group->SetBlocksPointers(false);
    }
}

void MobileInputUI::OnEnable() {
    UIScene::OnEnable();
    _input->UI.Enable();
    _input->Player.Enable();
}

void MobileInputUI::OnDisable() {
    UIScene::OnDisable();
    _input->Disable();
    // A scene closed on a tutorial page must not leave the game paused.
    if (_nowJumpTutorial || _nowSlowTutorial) GameManager::SetPause(false);
    _nowJumpTutorial = _nowSlowTutorial = false;
}

void MobileInputUI::OnFrame() {
    UIScene::OnFrame();
    // Emptied before it is acted on, so a key counts for one frame only, even when no page is open
    // to turn.
    const KeyTurn turn = std::exchange(_keyTurn, KeyTurn::None);
    if (turn == KeyTurn::Next) NextTutorial();
    if (turn == KeyTurn::EndSlowPage) CheckSlowTutorial();
}

void MobileInputUI::OnLateFrame() {
    UIScene::OnLateFrame();
    // The screen may have turned or been resized, or the layout changed; a frame where
    // neither did lays out nothing.
    if (_laidOutAt == engine::ui::Screen::Changes() && _placedAt == settings::TouchLayout::Changes()) return;
    // Buttons go first: LayOut measures them and their highlights to find the room for the texts.
    PlaceButtons();
    LayOut();
    _laidOutAt = engine::ui::Screen::Changes();
    _placedAt = settings::TouchLayout::Changes();
}

void MobileInputUI::OnFirstFrame() {
    UIScene::OnFirstFrame();
    PlaceButtons();
    LayOut();
    if (GameManager::SaveData().boolVars[kTutorialFlag]) return;
    // Set before the check because BeginTutorialWait clears it; with no touch yet it stays set for
    // OnTouch to find.
    _waitingForTouch = true;
    if (TouchSeen()) BeginTutorialWait();
}

void MobileInputUI::OnTouch(const engine::ActionContext& context) {
    // Clicks from a mouse or another device are dropped here, so they neither reveal the controls
    // nor start the wait.
    if (context.control.device != engine::DeviceKind::Touchscreen) return;
    if (!TouchSeen()) {
        TouchSeenFlag() = true;
        ShowControls();
        // The touch went through the hidden controls; now it reaches the one under it.
        engine::ui::EventSystem::PressUncaughtTouches();
    }
    // BeginTutorialWait clears the flag, so later touches do not start a second wait.
    if (_waitingForTouch) BeginTutorialWait();
}

void MobileInputUI::ShowControls() {
    if (auto* group = _canvasGroup.Get()) {
        group->SetAlpha(1);
        group->SetBlocksPointers(true);
    }
}

void MobileInputUI::BeginTutorialWait() {
    _waitingForTouch = false;
    // The wait outlives this scene; a closed scene must not open its tutorial.
    UUtil::WaitTime(
        kTutorialDelay,
        [self = engine::Ref<MobileInputUI>(this)] {
            if (self) self->StartJumpTutorial();
        },
        false);
}

void MobileInputUI::Jump() {
    if (CutsceneManager::NowCutscenePlaying()) return;
    if (auto* character = PlayerCharacter::Instance()) character->Jump();
}

void MobileInputUI::StartSlow() {
    if (!CutsceneManager::NowCutscenePlaying()) {
        if (auto* character = PlayerCharacter::Instance()) character->StartSlow();
    }
    // Outside the cutscene check, so a press of Slow ends the slow page even when the character
    // may not act.
    CheckSlowTutorial();
}

// Unlike StartSlow this ignores cutscenes, so a slow begun before one can still be ended by the
// release.
void MobileInputUI::StopSlow() {
    if (auto* character = PlayerCharacter::Instance()) character->StopSlow();
}

// Fades the highlight out over half a second and back again, endlessly, on the real-frame clock
// because the game is paused meanwhile. The end of the first leg unlocks NextTutorial, so a tap in
// the first half second of the jump page turns nothing. The flag then stays set, so the slow page
// has no such delay.
engine::Tween MobileInputUI::Pulse(engine::ui::Image& highlight) {
    engine::Ref<engine::ui::Image> target(highlight);
    return engine::Tweens::Fade([target] { return target ? target->Tint() : engine::Color::Clear(); },
                                [target](engine::Color c) {
                                    if (target) target->SetTint(c);
                                },
                                0.0f, kPulseSeconds)
        .TieTo(target)
        .Looping(engine::Tween::kEndless, engine::LoopMode::PingPong)
        .UsingClock(engine::TweenClock::RealFrame)
        .WhenLegEnds([this] { _nowTutorialInteractable = true; });
}

void MobileInputUI::StartJumpTutorial() {
    _nowJumpTutorial = true;
    ::SaveData& record = GameManager::SaveData();
    // Recorded as the tutorial opens rather than when it ends, so leaving halfway through does not
    // bring it back on the next play.
    record.boolVars[kTutorialFlag] = true;
    record.Save();
    if (auto* canvas = tutorialCanvas.Get()) canvas->Object().Activate();
    GameManager::SetPause(true);

    SetRunning(jumpButtonDescription, true);
    SetRunning(jumpButtonHighlight, true);
    SetControl(slowButton, false);
    if (auto* highlight = jumpButtonHighlight.Get()) _jumpHighlightTween = Pulse(*highlight);
}

void MobileInputUI::StartSlowTutorial() {
    // Only the page changes here; the pause set by StartJumpTutorial holds until
    // CheckSlowTutorial.
    _nowJumpTutorial = false;
    _nowSlowTutorial = true;
    // The pulse loops without end, so it is stopped by hand before its highlight is switched off.
    _jumpHighlightTween.Discard();
    _jumpHighlightTween = {};
    SetRunning(jumpButtonDescription, false);
    SetRunning(jumpButtonHighlight, false);

    SetControl(slowButton, true);
    SetRunning(slowButtonDescription, true);
    SetRunning(slowButtonHighlight, true);
    SetControl(jumpButton, false);
    if (auto* highlight = slowButtonHighlight.Get()) _slowHighlightTween = Pulse(*highlight);
}

void MobileInputUI::CheckSlowTutorial() {
    // StartSlow comes through here on every press, so outside the slow page this must not touch a
    // pause that belongs to something else.
    if (!_nowSlowTutorial) return;
    GameManager::SetPause(false);
    _slowHighlightTween.Discard();
    _slowHighlightTween = {};
    SetRunning(slowButtonDescription, false);
    SetRunning(slowButtonHighlight, false);
    _nowSlowTutorial = false;
    // StartSlowTutorial already gave the slow button back, which leaves only the jump button to
    // restore.
    SetControl(jumpButton, true);
    if (auto* canvas = tutorialCanvas.Get()) canvas->Object().Deactivate();
}

void MobileInputUI::NextTutorial() {
    if (!_nowTutorialInteractable) return;
    // One call turns one page: the else keeps the slow page just opened by StartSlowTutorial from
    // being closed in the same call.
    if (_nowJumpTutorial) {
        StartSlowTutorial();
    } else if (_nowSlowTutorial) {
        CheckSlowTutorial();
    }
}
