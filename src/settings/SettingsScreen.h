#pragma once

#include <array>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "settings/ControlsPage.h"
#include "settings/PlayerSettings.h"
#include "settings/SettingChoice.h"
#include "settings/SettingSlider.h"
#include "settings/TouchEditView.h"
#include "widgets/SubCanvas.h"

namespace settings {

// The settings screen over the title or the pause screen: pages behind tabs, each change in
// force at once, everything stored when the screen closes (or the game quits with it open).
class SettingsScreen : public engine::Component {
public:
    static constexpr const char* kSceneName = "Settings";
    static constexpr const char* kTitleScene = "Title";
    struct WindowSize {
        int width;
        int height;
    };
    static constexpr std::array<WindowSize, 4> kWindowSizes{{{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}}};

    struct Tab {
        engine::Ref<engine::ui::Button> button;
        engine::Ref<KivUI::SubCanvas> page;
    };
    std::vector<Tab> tabs;
    engine::Ref<SettingSlider> music;
    engine::Ref<SettingSlider> effects;
    engine::Ref<SettingChoice> fullscreen;
    engine::Ref<SettingChoice> windowSize;
    engine::Ref<SettingChoice> reduceFlashing;
    engine::Ref<SettingChoice> reduceMotion;
    engine::Ref<SettingChoice> gameSpeed;
    engine::Ref<SettingChoice> frameTime;
    engine::Ref<SettingChoice> extraAirJump;
    engine::Ref<SettingChoice> showTimer;
    engine::Ref<SettingChoice> ghost;
    engine::Ref<SettingChoice> safeGround;
    engine::Ref<ControlsPage> controls;
    engine::Ref<SettingChoice> touchSize;
    engine::Ref<engine::ui::Button> editPlaces;
    engine::Ref<engine::ui::Button> resetTouch;
    engine::Ref<TouchEditView> touchEdit;
    engine::Ref<engine::ui::Button> touchEditDone;
    // The dim and the panel: hidden while the button places are edited, so the level shows.
    std::vector<engine::Ref<engine::ui::UiRect>> coverings;
    // Selected again when the screen closes: the button that opened it.
    engine::Ref<engine::ui::Button> opener;

    [[nodiscard]] const PlayerSettings& Working() const { return working_; }
    [[nodiscard]] int Page() const { return page_; }
    void ShowPage(int index);
    // Stores everything and closes the screen; the selection goes back where it was. A screen
    // that is the game's only scene goes to the title instead.
    void Close();

    void EditTouchPlaces();
    void EndTouchEdit();

    // The preset at or below the size, the smallest when none is.
    [[nodiscard]] static int WindowSizeIndex(int width, int height);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Wire();
    void ShowValues();
    void Store();
    void ChangeTouch(const TouchLayout& layout);

    PlayerSettings working_;
    int page_ = 0;
    bool stored_ = false;
    bool closing_ = false;
    int navigatedTicket_ = 0;
};

}  // namespace settings
