#pragma once

#include <cstdint>
#include <memory>

#include "screens/UIScene.h"
#include "platform/input/Action.h"
#include "platform/input/PlayerInput.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace engine {
namespace ui {
class Canvas;
class CanvasGroup;
class Image;
class PointerTrigger;
class Text;
}  // namespace ui
}  // namespace engine

// The on-screen Jump and Slow buttons, and the two-page tutorial of the first play.
// The scene is loaded on every platform, so away from a touch device the controls stay
// invisible and let pointers through until a touch is seen, and the tutorial waits for a touch
// too: a keyboard, gamepad or replayed run never sees either.
class MobileInputUI : public UI::UIScene<MobileInputUI> {
public:
    static constexpr float kTutorialDelay = 2.1f;  // game seconds after the first frame
    static constexpr float kPulseSeconds = 0.5f;

    engine::Ref<engine::ui::PointerTrigger> jumpButton;
    engine::Ref<engine::ui::Text> jumpButtonDescription;
    engine::Ref<engine::ui::Image> jumpButtonHighlight;
    engine::Ref<engine::ui::PointerTrigger> slowButton;
    engine::Ref<engine::ui::Text> slowButtonDescription;
    engine::Ref<engine::ui::Image> slowButtonHighlight;
    engine::Ref<engine::ui::Canvas> tutorialCanvas;  // its object is active only during the tutorial
    engine::Ref<engine::ui::Text> tutorialHint;      // "Tap anywhere to go on"

    // Canvas units between a control and the text beside it.
    static constexpr float kGap = 12;

    // Bound to the buttons: Jump on press, Slow on press and release.
    void Jump();
    void StartSlow();
    void StopSlow();
    // Bound to a tap on the tutorial overlay or the Jump button; the Submit and Jump actions do
    // the same.
    void NextTutorial();
    void StartJumpTutorial();
    void StartSlowTutorial();
    void CheckSlowTutorial();

    // Puts each description beside its button when the bottom row has room between the
    // buttons, else above it, and the hint between the buttons or above the descriptions; so
    // on any screen shape the controls and their texts share the bottom of the screen and
    // overlap nothing. Returns how high that reaches, in screen pixels.
    float LayOut();
    // Sizes and places the buttons as the touch layout in force says, for this screen.
    void PlaceButtons();

    [[nodiscard]] engine::ui::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
    [[nodiscard]] bool NowJumpTutorial() const { return _nowJumpTutorial; }
    [[nodiscard]] bool NowSlowTutorial() const { return _nowSlowTutorial; }
    [[nodiscard]] bool NowTutorialInteractable() const { return _nowTutorialInteractable; }

    // The run is on a touch device, or a touch has been seen in it: from then on the controls
    // show in every level.
    [[nodiscard]] static bool TouchSeen();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    enum class KeyTurn { None, Next, EndSlowPage };

    void OnTouch(const engine::ActionContext& context);
    void ShowControls();
    void BeginTutorialWait();
    engine::Tween Pulse(engine::ui::Image& highlight);

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Tween _jumpHighlightTween;
    engine::Tween _slowHighlightTween;
    bool _nowJumpTutorial = false;
    bool _nowSlowTutorial = false;
    bool _nowTutorialInteractable = false;
    bool _waitingForTouch = false;  // the tutorial is due but no touch has been seen yet
    KeyTurn _keyTurn = KeyTurn::None;  // a key that turns the tutorial's page this frame
    std::uint64_t _laidOutAt = ~std::uint64_t{0};  // the screen's change count at the last layout
    std::uint64_t _placedAt = ~std::uint64_t{0};   // the touch layout's change count then
    std::unique_ptr<engine::PlayerInput> _input;  // touch detection and the keys that turn pages
};
