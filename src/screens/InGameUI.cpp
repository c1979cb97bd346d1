/*
 * Drives the display over a level from events: key counts, stage loads, clears, pause changes and
 * the back key each wake, put to sleep or fill some of its canvases. Two tweens on the real-time
 * clock fade the chapter title and the clear banner, and the end of the title brings up the level
 * line. Late frames lay the screen out again after it changes and keep the banner over the exit.
 * Handlers on events that outlive the screen are removed in the counterpart of the method that
 * added them.
 */
#include "screens/InGameUI.h"

#include <algorithm>
#include <string>

#include "widgets/SubCanvas.h"
#include "screens/PauseUI.h"
#include "core/GameManager.h"
#include "camera/CameraSet.h"
#include "platform/camera/Camera.h"
#include "platform/input/PlayerInput.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "player/PlayerCharacter.h"
#include "stage/ClearZone.h"
#include "stage/ClearZoneKey.h"
#include "stage/StageData.h"
#include "stage/StageManager.h"

namespace UI {
namespace {

void SetText(const engine::Ref<engine::ui::Text>& text, std::string content) {
    if (auto* t = text.Get()) t->SetContent(std::move(content));
}

void Wake(const engine::Ref<KivUI::SubCanvas>& canvas) {
    if (auto* c = canvas.Get()) c->WakeUp();
}

void Sleep(const engine::Ref<KivUI::SubCanvas>& canvas) {
    if (auto* c = canvas.Get()) c->Sleep();
}

bool IsAwake(const engine::Ref<KivUI::SubCanvas>& canvas) {
    const KivUI::SubCanvas* c = canvas.Get();
    // The canvas's own enabled state is the only record of being awake; a missing canvas counts as
    // asleep.
    return c && c->Canvas() && c->Canvas()->IsEnabled();
}

// Whether a control is bound to one of the play actions.
bool PlaysWith(const engine::PlayerInput& input, engine::ControlRef control) {
    // Only the bindings of the play actions are read here. This screen enables just the UI map of
    // its input, so the play actions themselves stay off in it.
    for (const engine::Action& action : input.Player.Map.Actions()) {
        for (const engine::Binding& binding : action.Bindings()) {
            if (std::find(binding.controls.begin(), binding.controls.end(), control) != binding.controls.end()) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void InGameUI::OnCreate() {
    UIScene::OnCreate();
    stage::ClearZoneKey::OnKeyCountChanged().Add(this, &InGameUI::UpdateKeyCount);
    const int required = stage::ClearZoneKey::StageRequiredKeyCount();
    // The event reports only later changes, so the present count is filled in by hand: 3 required
    // with 3 still active starts as "0 / 3".
    UpdateKeyCount(required - stage::ClearZoneKey::ActiveKeyCount(), required);
    if (auto* manager = stage::StageManager::Instance()) {
        // Kept so that OnDestroy unsubscribes from this same manager, or skips it if it is gone by
        // then.
        _stageManager = engine::Ref<stage::StageManager>(manager);
        manager->OnStageLoadComplete.Add(this, &InGameUI::OnStageLoaded);
        manager->OnCleared.Add(this, &InGameUI::ShowClear);
    }
    // Must be made before OnEnable and OnDisable run, as both use it without a test.
    _input = std::make_unique<engine::PlayerInput>();
    _input->UI.Cancel.OnPerformed.Add(this, &InGameUI::OnBackKey);
}

void InGameUI::OnFirstFrame() {
    UIScene::OnFirstFrame();
    LayOut();
}

void InGameUI::OnEnable() {
    UIScene::OnEnable();
    GameManager::OnPaused().Add(this, &InGameUI::UpdatePauseButton);
    _input->UI.Enable();
}

void InGameUI::OnDisable() {
    UIScene::OnDisable();
    GameManager::OnPaused().Remove(this, &InGameUI::UpdatePauseButton);
    _input->UI.Disable();
}

void InGameUI::OnDestroy() {
    // Class-level events outlive this screen and must not call into it once it is gone.
    stage::ClearZoneKey::OnKeyCountChanged().Remove(this, &InGameUI::UpdateKeyCount);
    if (auto* manager = _stageManager.Get()) {
        manager->OnStageLoadComplete.Remove(this, &InGameUI::OnStageLoaded);
        manager->OnCleared.Remove(this, &InGameUI::ShowClear);
    }
    _titleSequence.Discard();
    _clearFade.Discard();
    UIScene::OnDestroy();
}

void InGameUI::UpdateKeyCount(int count, int maxCount) {
    if (maxCount == 0) {
        Sleep(keyCanvas);
        return;
    }
    Wake(keyCanvas);
    SetText(keyCountText, std::to_string(count) + " / " + std::to_string(maxCount));
}

void InGameUI::PopUpTitle(int chapter) {
    // The level line stays hidden until the title has gone, when the end of the sequence wakes it.
    Sleep(levelCanvas);
    Wake(titlePopupCanvas);
    KivUI::SubCanvas* popup = titlePopupCanvas.Get();
    engine::Ref<engine::ui::CanvasGroup> group(popup ? popup->CanvasGroup() : nullptr);
    if (auto* g = group.Get()) g->SetAlpha(0);

    // The lambdas hold a reference to the group and test it on each use, so a popup that
    // disappears during the fade does no harm.
    auto get = [group] { return group ? group->Alpha() : 0.0f; };
    auto set = [group](float alpha) {
        if (group) group->SetAlpha(alpha);
    };
    // A title still running is dropped first; otherwise its last step would put the new title to
    // sleep early.
    _titleSequence.Discard();
    // The group holds its alpha at 1, so aiming at 3 makes it opaque within the first second.
    _titleSequence = engine::Tweens::Sequence()
                         .Then(engine::Tweens::Float(get, set, 3.0f, kTitleFadeInSeconds).TieTo(group))
                         .Then(engine::Tweens::Float(get, set, 0.0f, kTitleFadeOutSeconds).TieTo(group))
                         .ThenCall([self = engine::Ref<InGameUI>(this)] {
                             // The screen may be gone by the time the sequence ends.
                             if (!self) return;
                             Sleep(self->titlePopupCanvas);
                             self->UpdateLevel();
                         })
                         .UsingClock(engine::TweenClock::RealFrame);

    SetText(chapterNumberText, "Chapter " + std::to_string(chapter));
    SetText(chapterTitleText, std::string(stage::StageData::ChapterToName(chapter)));
}

void InGameUI::UpdateLevel() {
    Wake(levelCanvas);
    SetLevelText();
}

void InGameUI::SetLevelText() {
    const stage::StageManager* manager = _stageManager.Get();
    if (!manager) return;
    // StageLevel() counts from 0, so the first level of chapter 2 reads "Chapter 2 - 1".
    SetText(levelText,
            "Chapter " + std::to_string(manager->Chapter()) + " - " + std::to_string(manager->StageLevel() + 1));
}

void InGameUI::OnStageLoaded() {
    // The next level loads under the cover, so the banner of the last one goes unseen.
    _clearFade.Discard();
    Sleep(clearCanvas);
    // While the title is up only the text is changed, because waking the level canvas would show
    // both at once. The sequence's end calls UpdateLevel, which wakes it.
    _titleSequence.IsAlive() ? SetLevelText() : UpdateLevel();
}

void InGameUI::ShowClear() {
    Wake(clearCanvas);
    SetText(clearText, "Level clear");
    // Placed at once, so the banner does not start out where an earlier clear left it.
    PlaceClearBanner();
    KivUI::SubCanvas* banner = clearCanvas.Get();
    engine::Ref<engine::ui::CanvasGroup> group(banner ? banner->CanvasGroup() : nullptr);
    if (!group) return;
    group->SetAlpha(0);
    // A fade left from an earlier clear would compete with the new one for the same alpha.
    _clearFade.Discard();
    // Real time: the beat shows as long in slow motion.
    _clearFade = engine::Tweens::Float([group] { return group ? group->Alpha() : 1.0f; },
                                       [group](float alpha) {
                                           if (group) group->SetAlpha(alpha);
                                       },
                                       1.0f, kClearFadeInSeconds)
                     .TieTo(group)
                     .UsingClock(engine::TweenClock::RealFrame);
}

void InGameUI::OnLateFrame() {
    UIScene::OnLateFrame();
    // The screen may have turned or been resized; a frame where it did not lays out nothing.
    if (_laidOutAt != engine::ui::Screen::Changes()) {
        // _laidOutAt starts at the largest 64-bit value, which no real change count matches, so
        // the first late frame lays out too.
        LayOut();
        _laidOutAt = engine::ui::Screen::Changes();
    }
    // Repeated every frame while it shows, since the camera can move under it.
    if (IsAwake(clearCanvas)) PlaceClearBanner();
}

void InGameUI::PlaceClearBanner() {
    engine::ui::UiRect* banner = clearBanner.Get();
    const stage::ClearZone* exit = stage::ClearZone::Instance();
    const CameraSystem::CameraSet* rig = CameraSystem::CameraSet::Instance();
    const engine::Camera* camera = rig ? rig->mainCam.Get() : nullptr;
    if (!banner || !exit || !camera) return;
    // An exit standing at height 1 puts the banner's centre at 5.2 in the world, which is then
    // projected to a screen pixel.
    const engine::Vector3 over = exit->GetTransform().Position() + engine::Vector3{0, kClearBannerHeight, 0};
    const engine::Vector3 pixel = camera->ProjectToScreen(over, engine::ui::Screen::Size());
    // A point that is not in front of the camera has no useful pixel, so the banner keeps its last
    // place.
    if (pixel.z > 0) banner->SetScreenPosition({pixel.x, pixel.y});
}

// OnBackKey reads this canvas as well, so putting the button to sleep also turns off opening the
// pause by key.
void InGameUI::UpdatePauseButton(bool nowPaused) { nowPaused ? Sleep(pauseButtonCanvas) : Wake(pauseButtonCanvas); }

void InGameUI::Pause() {
    if (const PlayerCharacter* character = PlayerCharacter::Instance(); character && character->NowSlowMotion()) {
        return;
    }
    // A second press before the screen has loaded would open a second one.
    if (_pauseOpening || PauseUI::Instance()) return;
    // Covers the time between the request and the moment PauseUI::Instance() can answer; the load
    // callback lowers it again.
    _pauseOpening = true;
    UIScene<PauseUI>::Load([self = engine::Ref<InGameUI>(this)](PauseUI*) {
        if (self) self->_pauseOpening = false;
    });
}

void InGameUI::OnBackKey(const engine::ActionContext& context) {
    // The control that was pressed decides, not the action: one that is also bound to play is
    // ignored here even though it raised Cancel.
    if (GameManager::NowPaused() || !IsAwake(pauseButtonCanvas) || PlaysWith(*_input, context.control)) return;
    Pause();
}

}  // namespace UI
