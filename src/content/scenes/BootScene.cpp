/*
 * Registers the boot scene, whose callback first calls the three singletons, discarding what they
 * return, and then assembles a black cover filling the screen. The cover starts opaque, so
 * whatever is built beneath it stays hidden until its alpha is lowered.
 */
#include "content/scenes/BootScene.h"

#include "screens/Fader.h"
#include "core/EditorCanvas.h"
#include "core/GameManager.h"
#include "core/UUtil.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace content {
namespace {

constexpr int kFaderSortOrder = 1000;  // above every other canvas

void BuildFader() {
    auto& overlay = engine::SceneObject::Create("Fader");
    overlay.Attach<engine::ui::Canvas>().SetSortOrder(kFaderSortOrder);
    overlay.Attach<engine::ui::UiRect>().Fill();
    overlay.Attach<engine::ui::CanvasGroup>().SetAlpha(1);  // the game starts covered
    overlay.Attach<engine::ui::Image>().SetTint(engine::Color::Black());
    // Attached last, when the canvas, group and image are already on the object and set.
    overlay.Attach<UI::Fader>();
}

}  // namespace

void RegisterBootScene() {
    engine::SceneManager::Register("Boot", [](engine::Scene&) {
        GameManager::Instance();
        UUtil::Instance();
        EditorCanvas::Instance();
        BuildFader();
    });
}

}  // namespace content
