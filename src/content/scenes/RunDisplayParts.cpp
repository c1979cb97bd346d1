/*
 * Lays out a level's timer and clear card under the given root, then attaches a RunDisplay there
 * and hands it references to the parts it drives. The time, best and count texts start empty,
 * while the "New best" label is fixed and passed on as a whole object.
 */
#include "content/scenes/RunDisplayParts.h"

#include "content/scenes/InterfaceParts.h"
#include "platform/ui/Text.h"
#include "records/RunDisplay.h"

namespace content {

using namespace uiparts;

void BuildRunDisplay(engine::SceneObject& root) {
    auto& timer = Element("Level Timer", root, {0, 1}, {0, 1}, {28, -112}, {150, 52});
    Backdrop(timer, "RoundedBox", kShade);
    auto& timerText = Label(Element("Level Time", timer, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {140, 48}), "", 34, kInk);

    auto& card = Element("Clear Card", root, {0.5f, 0}, {0.5f, 0}, {0, 36}, {420, 190});
    Backdrop(card, "RoundedBox", {0.03f, 0.03f, 0.05f, 0.7f});
    // Each line's box is its text size plus 10, and the offsets stack them without gaps: the time
    // spans -14 to -64, the best -64 to -104, the counts -104 to -140, and "New best" ends at -180
    // in a card 190 high. Changing one size means moving the lines below it.
    auto line = [&card](const char* name, float y, float size, engine::Color tint) -> engine::ui::Text& {
        return Label(Element(name, card, {0.5f, 1}, {0.5f, 1}, {0, y}, {400, size + 10}), "", size, tint);
    };
    auto& time = line("Card Time", -14, 40, kInk);
    auto& best = line("Card Best", -64, 30, kInk);
    auto& counts = line("Card Counts", -104, 26, kInk);
    auto& newBest = Element("New Best", card, {0.5f, 1}, {0.5f, 1}, {0, -140}, {400, 40});
    Label(newBest, "New best", 32, kAmber);

    auto& display = root.Attach<records::RunDisplay>();
    display.timer = engine::Ref<engine::SceneObject>(timer);
    display.timerText = engine::Ref<engine::ui::Text>(timerText);
    display.card = engine::Ref<engine::SceneObject>(card);
    display.cardTime = engine::Ref<engine::ui::Text>(time);
    display.cardBest = engine::Ref<engine::ui::Text>(best);
    display.cardCounts = engine::Ref<engine::ui::Text>(counts);
    display.newBest = engine::Ref<engine::SceneObject>(newBest);
}

}  // namespace content
