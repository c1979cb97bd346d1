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
class Text;
class UiRect;
}  // namespace ui
}  // namespace engine
namespace KivUI {
class SubCanvas;
}
namespace stage {
class StageManager;
}

namespace UI {

// The display over a level: the chapter title when play begins, the level line, the keys
// collected out of those required, the pause button, and "Level clear" over the exit when the
// level is cleared.
class InGameUI : public UIScene<InGameUI> {
public:
    static constexpr float kTitleFadeInSeconds = 1;
    static constexpr float kTitleFadeOutSeconds = 2;
    static constexpr float kClearFadeInSeconds = 0.25f;  // real time
    // World units above the exit's foot where the banner's centre sits: over the arch.
    static constexpr float kClearBannerHeight = 4.2f;

    engine::Ref<KivUI::SubCanvas> titlePopupCanvas;
    engine::Ref<engine::ui::Text> chapterNumberText;
    engine::Ref<engine::ui::Text> chapterTitleText;
    engine::Ref<KivUI::SubCanvas> keyCanvas;
    engine::Ref<engine::ui::Text> keyCountText;
    engine::Ref<KivUI::SubCanvas> pauseButtonCanvas;
    engine::Ref<KivUI::SubCanvas> levelCanvas;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<KivUI::SubCanvas> clearCanvas;
    engine::Ref<engine::ui::UiRect> clearBanner;  // pinned over the exit while it shows
    engine::Ref<engine::ui::Text> clearText;
    // Laid out for the screen's shape: the title's band, and the top row the level line joins
    // when it has room there.
    engine::Ref<engine::ui::UiRect> titleBand;
    engine::Ref<engine::ui::UiRect> keyBox;
    engine::Ref<engine::ui::UiRect> pauseButton;
    engine::Ref<engine::ui::UiRect> levelLine;

    // Canvas units: the top row's margin from the top edge, the room kept between pieces, and
    // the band's height when the screen has room for all of it.
    static constexpr float kTopMargin = 24;
    static constexpr float kGap = 12;
    static constexpr float kTitleBandHeight = 260;

    // Shows the chapter title (1-based chapter), then the level line.
    void PopUpTitle(int chapter);
    // A level without keys shows no counter.
    void UpdateKeyCount(int count, int maxCount);
    void UpdateLevel();
    void UpdatePauseButton(bool nowPaused);
    // The clear beat: "Level clear" over the exit until the next level has loaded.
    void ShowClear();
    // Opens the pause screen, unless slow motion runs or the screen is open or opening.
    void Pause();
    // The top row across the top of the screen, with the level line in it or just below it;
    // the title's band in the room left between that and the touch controls.
    void LayOut();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateFrame() override;

private:
    // The back key opens the pause while the pause button shows; a control that also plays
    // (a gamepad's east button jumps) leaves it to play.
    void OnBackKey(const engine::ActionContext& context);
    // A level that finishes loading while the title is up gets its line once the title is gone.
    void OnStageLoaded();
    void SetLevelText();
    // Over the exit as the camera sees it now; where it was authored when there is no exit or
    // camera.
    void PlaceClearBanner();

    engine::Ref<stage::StageManager> _stageManager;
    engine::TweenSequence _titleSequence;
    engine::Tween _clearFade;
    bool _pauseOpening = false;
    std::uint64_t _laidOutAt = ~std::uint64_t{0};  // the screen's change count at the last layout
    std::unique_ptr<engine::PlayerInput> _input;
};

}  // namespace UI
