/*
 * Lays out the in-game display and the touch controls together on a range of screen sizes and
 * checks that their pieces fit. SetUp loads both scenes and fills them with what a first play
 * shows. The test then sets a size, runs a frame so that the layout follows, and measures the
 * pieces in screen pixels with y growing upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/scenes/InGameUIScene.h"
#include "content/scenes/MobileInputUIScene.h"
#include "core/GameManager.h"
#include "core/UUtil.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SoundMixer.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "player/MobileInputUI.h"
#include "screens/InGameUI.h"
#include "widgets/SubCanvas.h"

namespace {

using engine::Engine;
using engine::ui::Bounds;

// The display and the touch controls together, as a level shows them on a phone.
class InGameLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::RegisterShared("Assets/Audio/FX.mixer", engine::SoundMixer::CreateDefault());
        GameManager::Instance();
        UUtil::Instance();
        GameManager::SaveData().boolVars["watchTutorial"] = true;
        content::RegisterInGameUIScene();
        content::RegisterMobileInputUIScene();
        // The callbacks hand over the loaded screens; the frame run below has to pass before the
        // pointers are checked and used.
        UI::UIScene<UI::InGameUI>::Load([this](UI::InGameUI* ui) { display = ui; });
        UI::UIScene<MobileInputUI>::Load([this](MobileInputUI* ui) { controls = ui; });
        Engine::RunFrame();
        ASSERT_NE(display, nullptr);
        ASSERT_NE(controls, nullptr);
        // A total of three keys keeps the counter on show; with a total of 0 it would hide.
        display->UpdateKeyCount(0, 3);
        display->UpdateLevel();
        display->PopUpTitle(1);
        controls->tutorialCanvas->Object().Activate();  // its texts come with the title
    }
    void TearDown() override { Engine::Reset(); }

    // The component must be set and have a UiRect on its own object; neither is checked here.
    static Bounds AreaOf(const engine::Component* component) {
        return component->Object().Find<engine::ui::UiRect>()->ScreenArea();
    }
    // Everything that shows at the start of a first play, by name, in screen pixels.
    [[nodiscard]] std::vector<std::pair<std::string, Bounds>> Pieces() const {
        // The names are more than labels: the test skips one pair by name and expects Slow's text
        // to stand before Jump's text in this list.
        return {{"key counter", display->keyBox->ScreenArea()},
                {"pause button", display->pauseButton->ScreenArea()},
                {"level line", display->levelLine->ScreenArea()},
                {"title band", display->titleBand->ScreenArea()},
                {"Slow and its glow", AreaOf(controls->slowButtonHighlight.Get())},
                {"Jump and its glow", AreaOf(controls->jumpButtonHighlight.Get())},
                {"Slow's text", AreaOf(controls->slowButtonDescription.Get())},
                {"Jump's text", AreaOf(controls->jumpButtonDescription.Get())},
                {"hint", AreaOf(controls->tutorialHint.Get())}};
    }
    // The comparisons are strict, so pieces that merely touch do not overlap: one ending at x =
    // 100 and one starting there are fine.
    static bool Overlap(const Bounds& a, const Bounds& b) {
        return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
    }

    UI::InGameUI* display = nullptr;
    MobileInputUI* controls = nullptr;
};

// From a phone held upright (9 : 21) to one held sideways (21 : 9): nothing overlaps, all is
// on the screen, the title keeps the room its two lines need and the buttons stay in the
// bottom corners, under the thumbs.
TEST_F(InGameLayoutTest, NothingOverlapsFromNineByTwentyOneToTwentyOneByNine) {
    const engine::Vector2 screens[] = {{720, 1680}, {720, 1600}, {1080, 2400}, {1080, 1920}, {1536, 2048},
                                       {1080, 1080}, {1024, 768},  {1440, 900},  {1280, 720},  {1920, 1080},
                                       {2400, 1080}, {1680, 720}};
    for (const engine::Vector2 size : screens) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)));
        // The areas are only read after a frame has run at the new size.
        engine::ui::Screen::SetSize(size);
        Engine::RunFrame();
        const auto pieces = Pieces();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Bounds& a = pieces[i].second;
            // A piece without area could pass the checks below and prove nothing.
            EXPECT_GT(a.size.x * a.size.y, 0) << pieces[i].first;
            EXPECT_TRUE(a.min.x >= 0 && a.min.y >= 0 && a.Max().x <= size.x && a.Max().y <= size.y) << pieces[i].first;
            // Starting at i + 1 takes each pair once: nine pieces make 36 pairs, of which 35 are
            // compared.
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                if (pieces[i].first == "Slow's text" && pieces[j].first == "Jump's text") continue;  // one a page
                EXPECT_FALSE(Overlap(a, pieces[j].second)) << pieces[i].first << " and " << pieces[j].first;
            }
        }
        // The scale turns canvas units into pixels: at a scale of 0.5 the band needs 95 pixels for
        // its 190 units.
        const float scale = display->Object().Find<engine::ui::Canvas>()->Scale();
        EXPECT_GE(display->titleBand->ScreenArea().size.y, 190 * scale) << "room for both lines of the title";
        // The buttons themselves are measured here, without their glow. On 720x1680, Slow must end
        // left of x = 360, Jump must start right of it, and both must stay below y = 840.
        const Bounds slow = AreaOf(controls->slowButton.Get());
        const Bounds jump = AreaOf(controls->jumpButton.Get());
        EXPECT_LT(slow.Max().x, size.x * 0.5f);
        EXPECT_GT(jump.min.x, size.x * 0.5f);
        EXPECT_LT(slow.Max().y, size.y * 0.5f);
        EXPECT_LT(jump.Max().y, size.y * 0.5f);
    }
}

}  // namespace
