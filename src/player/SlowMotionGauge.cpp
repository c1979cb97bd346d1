/*
 * Holds the gauge above the character and sets its fill from the slow-motion budget each frame.
 * PlayerCharacter::StartSlow shows it through WakeUp; once the refill reaches full, OnFrame calls
 * StartHide, which flashes it and fades it out. _nowTransitionToHide keeps a second hide from
 * starting until WakeUp clears it.
 */
#include "player/SlowMotionGauge.h"

#include "camera/CameraSet.h"
#include "platform/camera/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "player/PlayerCharacter.h"

void SlowMotionGauge::OnCreate() {
    TempSingleton::OnCreate();
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(Object().Find<engine::ui::CanvasGroup>());
    _canvas = engine::Ref<engine::ui::Canvas>(Object().Find<engine::ui::Canvas>());
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(0);
    if (auto* image = flash.Get()) image->SetTint(engine::Color::Clear());
}

void SlowMotionGauge::WakeUp() {
    _nowTransitionToHide = false;
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(true);
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(1);
    // A fade still running would go on lowering the alpha just set to 1, and at its end would
    // disable the canvas.
    _tween.Suspend();
}

void SlowMotionGauge::OnFrame() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return;
    if (auto* body = background.Get()) {
        const engine::Vector3 above = character->Transform().Position() + engine::Vector3{0, 1.5f, 0};
        body->GetTransform().SetPosition(above);
        PinOnScreen(*body, above);
    }
    engine::ui::Image* image = fill.Get();
    // A budget of zero or less would make the ratio below meaningless or divide by zero.
    if (!image || character->maxSlowMotionTime <= 0) return;
    const float ratio = character->LeftSlowMotionTime() / character->maxSlowMotionTime;
    // The change since the last frame tells a refill from a full gauge at rest. Going from 0.98 to
    // 1 gives 0.02 and starts the hide; a gauge woken while full gives 0 and stays up until the
    // budget has drained and refilled.
    _fillAmountDelta = ratio - image->FillAmount();
    image->SetFillAmount(ratio);
    if (_fillAmountDelta > 0 && image->FillAmount() >= 1 && !_nowTransitionToHide) StartHide();
}

// Our canvases lie on the screen, so the body's rectangle goes where the camera sees the point.
void SlowMotionGauge::PinOnScreen(engine::ui::Image& body, engine::Vector3 world) {
    auto* rect = body.Object().Find<engine::ui::UiRect>();
    const auto* rig = CameraSystem::CameraSet::Instance();
    const engine::Camera* camera = rig ? rig->mainCam.Get() : nullptr;
    if (!rect || !camera) return;
    const engine::Vector2 screen = engine::ui::Screen::Size();
    const engine::Vector3 pixel = camera->ProjectToScreen(world, screen);
    // Only a point with positive depth, in front of the camera, has a usable place on the screen;
    // otherwise the rectangle stays where it was last put.
    if (pixel.z > 0) rect->SetScreenPosition({pixel.x, pixel.y});
}

// Both tweens are made once and replayed.
void SlowMotionGauge::StartHide() {
    // Set before the null checks, so a gauge without a flash image or canvas group does not come
    // back here every frame.
    _nowTransitionToHide = true;
    if (engine::ui::Image* image = flash.Get()) {
        // The colour goes back to full first: the last flash ended at alpha 0, and the fade
        // changes nothing but the alpha.
        image->SetTint(flashColor);
        if (_flashTween.IsAlive()) {
            _flashTween.SetFrom(flashColor.a);  // a fade tweens the alpha alone
            _flashTween.Replay();
        } else {
            _flashTween = engine::Tweens::Fade([image] { return image->Tint(); },
                                               [image](engine::Color c) { image->SetTint(c); }, 0, 0.25f)
                              .KeepWhenDone()
                              .UsingClock(engine::TweenClock::RealFrame)
                              .TieTo(flash);
        }
    }
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    if (_tween.IsAlive()) {
        // Starts the replay from the full alpha that WakeUp sets.
        _tween.SetFrom(1.0f);
        _tween.Replay();
        return;
    }
    // Fades over one second of real time. The canvas is disabled only when the fade is done, and
    // WakeUp enables it again.
    _tween = engine::Tweens::Float([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 0, 1)
                 .KeepWhenDone()
                 .UsingClock(engine::TweenClock::RealFrame)
                 .TieTo(_canvasGroup)
                 .WhenDone([this] {
                     if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
                 });
}
