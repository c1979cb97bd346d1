/*
 * Polls the current RunKeeper every late frame and changes the interface only where it differs
 * from what already shows. The timer text follows the keeper's frame count, while the card is
 * filled once when a clear appears and hidden when the keeper drops that clear.
 */
#include "records/RunDisplay.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "records/RecordBook.h"
#include "records/RunKeeper.h"
#include "settings/PlayerSettings.h"

namespace records {
namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->Activate(shown);
}

void Say(const engine::Ref<engine::ui::Text>& text, std::string content) {
    if (engine::ui::Text* t = text.Get()) t->SetContent(std::move(content));
}

}  // namespace

void RunDisplay::OnCreate() {
    Show(timer, false);
    Show(card, false);
}

void RunDisplay::OnLateFrame() {
    const RunKeeper* keeper = RunKeeper::Current();
    const auto frames = keeper ? keeper->LevelFrames() : std::nullopt;
    // frames is tested first: it holds a value only when keeper is not null, so Keeping() is
    // reached with a valid pointer.
    const bool timerWanted = frames && keeper->Keeping() && settings::PlayerSettings::TimerShown();
    if (timerWanted != timerShown_) Show(timer, timerShown_ = timerWanted);
    // The count stands still after a clear, so the text is then left alone.
    if (timerWanted && *frames != shownFrames_) {
        shownFrames_ = *frames;
        Say(timerText, SecondsText(*frames));
    }
    const bool cardWanted = keeper && keeper->LastClear();
    if (cardWanted == cardShown_) return;
    cardShown_ = cardWanted;
    if (cardWanted) ShowCard();
    Show(card, cardWanted);
}

void RunDisplay::ShowCard() {
    // Both dereferences rely on OnLateFrame having just found a keeper with a clear; call this
    // from nowhere else without that test.
    const RunKeeper::Cleared& clear = *RunKeeper::Current()->LastClear();
    Say(cardTime, "Time " + SecondsText(clear.frames));
    Say(cardBest, "Best " + SecondsText(clear.best));
    std::string counts = "Attempt " + std::to_string(clear.attempt);
    if (clear.keysRequired > 0) {
        counts += "   Keys " + std::to_string(clear.keysTaken) + "/" + std::to_string(clear.keysRequired);
    }
    Say(cardCounts, std::move(counts));
    Show(newBest, clear.newBest);
}

}  // namespace records
