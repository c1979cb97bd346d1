#include "player/SlowMotionGauge.h"

#include "platform/tween/Tweens.h"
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
    _tween.Suspend();
}

void SlowMotionGauge::OnFrame() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return;
    if (auto* body = background.Get()) {
        body->GetTransform().SetPosition(character->Transform().Position() + engine::Vector3{0, 1.5f, 0});
    }
    engine::ui::Image* image = fill.Get();
    if (!image || character->maxSlowMotionTime <= 0) return;
    const float ratio = character->LeftSlowMotionTime() / character->maxSlowMotionTime;
    _fillAmountDelta = ratio - image->FillAmount();
    image->SetFillAmount(ratio);
    if (_fillAmountDelta > 0 && image->FillAmount() >= 1 && !_nowTransitionToHide) StartHide();
}

// Both tweens are made once and replayed.
void SlowMotionGauge::StartHide() {
    _nowTransitionToHide = true;
    if (engine::ui::Image* image = flash.Get()) {
        image->SetTint(flashColor);
        if (_flashTween.IsAlive()) {
            _flashTween.SetFrom(flashColor);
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
        _tween.SetFrom(1.0f);
        _tween.Replay();
        return;
    }
    _tween = engine::Tweens::Float([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 0, 1)
                 .KeepWhenDone()
                 .UsingClock(engine::TweenClock::RealFrame)
                 .TieTo(_canvasGroup)
                 .WhenDone([this] {
                     if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
                 });
}
