/*
 * Turns a small table of captions into cutscene templates, one for each row. A build gives the
 * root a timeline player and a cutscene, hangs a caption canvas under it, and hands the player a
 * timeline that shows and tints the text. The row's flag links the two ends: it is both the
 * condition for playing and the value that gets saved.
 */
#include "content/templates/CutsceneTemplates.h"

#include <memory>
#include <string>

#include "content/scenes/InterfaceParts.h"
#include "cutscene/Cutscene.h"
#include "platform/assets/Assets.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace content {
namespace {

struct LevelCutscene {
    const char* address;
    const char* flag;  // false until watched
    const char* caption;
};

constexpr LevelCutscene kLevelCutscenes[] = {
    {"Cutscenes/Chapter1 Opening", "watchIntroGameView", "She wakes among broken columns. A wisp circles her."},
    {"Cutscenes/Chapter2 Opening", "watchChapter2Intro", "Below the ruins, a cave hums with blue light."},
};

// Sorted above the in-game interface, so the caption is not covered by it.
constexpr int kCaptionOrder = uiparts::kInGameOrder + 5;
constexpr double kSeconds = 5;

// A caption in the lower third (clear of the chapter title) that fades in, stays and fades out
// while the heroine waits.
engine::SceneObject& BuildLevelCutscene(const LevelCutscene& authored, engine::Transform* parent) {
    auto& root = engine::SceneObject::Create(authored.address, parent);
    auto& director = root.Attach<engine::TimelinePlayer>();
    auto& cutscene = root.Attach<Cutscene>();
    cutscene.useSaveDataCondition = true;
    cutscene.variables = {{authored.flag, false}};
    cutscene.saveDataAfterWatch = true;
    // The same flag as in the condition: once it is saved as true, the test for false fails and
    // the cutscene does not play again.
    cutscene.saveTargetVar = {authored.flag, true};

    auto& canvasObject = engine::SceneObject::Create("Caption Canvas", &root.GetTransform());
    auto& canvas = canvasObject.Attach<engine::ui::Canvas>();
    canvas.SetSortOrder(kCaptionOrder);
    canvas.SetReferenceResolution(uiparts::kReferenceResolution, 0.5f);
    canvasObject.Attach<engine::ui::UiRect>().Fill();
    auto& caption = uiparts::Element("Caption", canvasObject, {0.5f, 0.25f}, {0.5f, 0.5f}, {0, 0}, {1000, 80});
    // Ink with zero alpha, so the fades change opacity and leave the hue alone.
    const engine::Color clear{uiparts::kInk.r, uiparts::kInk.g, uiparts::kInk.b, 0};
    engine::ui::Text& text = uiparts::Label(caption, authored.caption, 40, clear);
    caption.Deactivate();

    auto timeline = std::make_shared<engine::Timeline>();
    // Active from the start of the first fade to the end of the last; in between, the text holds
    // full ink from 1.5 to 3.5.
    timeline->AddActiveLane(caption).Span(0.5, 4.5);
    // Holds a Ref and checks it, so a tint that comes after the text is gone does nothing.
    const auto tint = [ref = engine::Ref<engine::ui::Text>(text)](engine::Color c) {
        if (ref) ref->SetTint(c);
    };
    timeline->AddEaseLane()
        .Colour(0.5, 1.5, clear, uiparts::kInk, tint, engine::Ease::SineOut)
        .Colour(3.5, 4.5, uiparts::kInk, clear, tint, engine::Ease::SineIn);
    timeline->SetDuration(kSeconds);
    director.SetTimeline(std::move(timeline));
    return root;
}

}  // namespace

void RegisterCutsceneTemplates() {
    for (const LevelCutscene& authored : kLevelCutscenes) {
        // The lambda refers to the table's own row, which has static storage and so outlives this
        // loop.
        engine::Assets::RegisterTemplate(authored.address, authored.address,
                                         [&authored](engine::Transform* parent) -> engine::SceneObject& {
                                             return BuildLevelCutscene(authored, parent);
                                         });
    }
}

}  // namespace content
