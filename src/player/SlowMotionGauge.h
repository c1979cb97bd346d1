#pragma once

#include "core/TempSingleton.h"
#include "platform/core/Math.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace engine::ui {
class Canvas;
class CanvasGroup;
class Image;
}  // namespace engine::ui

// The slow-motion budget shown above the character; it flashes and fades out once full again.
class SlowMotionGauge : public TempSingleton<SlowMotionGauge> {
public:
    engine::Ref<engine::ui::Image> fill;
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Image> flash;
    engine::Color flashColor = engine::Color::White();

    [[nodiscard]] engine::ui::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
    [[nodiscard]] engine::ui::Canvas* Canvas() const { return _canvas.Get(); }

    // Shows the gauge, stopping a fade-out under way.
    void WakeUp();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void StartHide();
    static void PinOnScreen(engine::ui::Image& body, engine::Vector3 world);

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Canvas> _canvas;
    float _fillAmountDelta = 0;
    bool _nowTransitionToHide = false;
    engine::Tween _tween;
    engine::Tween _flashTween;
};
