/*
 * Plays the title scene the way a player would, with taps, menu keys and passing frames, and
 * checks what it shows, saves and starts. Each test opens the title through the fixture with a
 * chosen record, acts on it, and usually runs a frame or more before looking, since panels and
 * scene changes need frames to take effect. StateOf turns a level button into one of three states
 * that tests compare with the progress. That progress reads as one number, clearedChapter * 1000 +
 * clearedStage.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/app/Startup.h"
#include "platform/core/Log.h"
#include "platform/input/TouchDevice.h"
#include "platform/input/MenuInput.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Screen.h"
#include "stage/StageManager.h"
#include "support/TempFolder.h"
#include "records/RecordBook.h"
#include "title/DeleteSaveDialog.h"
#include "title/TitleFixture.h"

namespace {

using engine::ui::EventSystem;
using engine::ui::NavDirection;
using testsupport::TitleTest;

enum class Shown { Locked, Open, Cleared };

// Words instead of enum values, so a failed comparison prints "locked" or "open" and not a number.
const char* NameOf(Shown s) { return s == Shown::Locked ? "locked" : s == Shown::Open ? "open" : "cleared"; }

// What the button shows, checking its pieces agree with each other.
Shown StateOf(const StageSelectButton& button) {
    // The lock image is the reference; the flag, the number and the button itself must all agree
    // with it.
    const bool locked = button.lockImage->IsActive();
    EXPECT_EQ(locked, button.isLocked);
    EXPECT_EQ(button.levelText->Object().IsActive(), !locked) << "the number shows exactly when open";
    EXPECT_EQ(button.Button->IsInteractable(), !locked);
    EXPECT_EQ(button.levelText->Content(), std::to_string(button.Level + 1));
    if (locked) return Shown::Locked;
    return button.glow->IsActive() ? Shown::Cleared : Shown::Open;
}

TEST_F(TitleTest, EachLevelIsLockedOpenOrClearedByProgressAndItsChaptersFirstLevel) {
    struct Row {
        const char* name;
        int clearedChapter, unlockedChapter, clearedStage;
        std::vector<std::tuple<int, int, Shown>> levels;  // chapter, level from 0, shown
    };
    // A level's own number, chapter * 1000 + level, is held against the progress. In "into chapter
    // 2" the progress is 2000, so 2-1 at 2000 is cleared and 2-2 at 2001 is the next one open. A
    // chapter's first level also opens by unlockedChapter, as 3-1 does in "unlocked ahead of
    // progress" with the progress at only 1002.
    const Row rows[] = {
        {"fresh record", 0, 0, 0, {{1, 0, Shown::Locked}, {2, 0, Shown::Locked}}},
        {"after the intro", 0, 1, 0, {{1, 0, Shown::Open}, {1, 1, Shown::Locked}}},
        {"first level cleared", 1, 1, 0, {{1, 0, Shown::Cleared}, {1, 1, Shown::Open}, {1, 2, Shown::Locked}}},
        // 1010 < 2000: chapter 2 opens through its unlocked first level alone.
        {"chapter 1 cleared", 1, 2, 9, {{1, 9, Shown::Cleared}, {2, 0, Shown::Open}, {2, 1, Shown::Locked}}},
        {"into chapter 2", 2, 2, 0, {{1, 9, Shown::Cleared}, {2, 0, Shown::Cleared}, {2, 1, Shown::Open}}},
        {"unlocked ahead of progress", 1, 3, 2,
         {{1, 2, Shown::Cleared}, {1, 3, Shown::Open}, {2, 0, Shown::Open}, {3, 0, Shown::Open}, {3, 1, Shown::Locked}}},
        {"the debug progress", 3, 3, 9,
         {{2, 9, Shown::Cleared}, {3, 9, Shown::Cleared}, {3, 10, Shown::Open}}},
    };
    for (const Row& row : rows) {
        // Names the row in failures too, including those raised inside StateOf.
        SCOPED_TRACE(row.name);
        Title& title = OpenTitle(Record(row.clearedChapter, row.unlockedChapter, row.clearedStage));
        for (const auto& [chapter, level, expected] : row.levels) {
            EXPECT_STREQ(NameOf(StateOf(ButtonOf(title, chapter, level))), NameOf(expected))
                << chapter << "-" << level + 1;
        }
    }
}

TEST_F(TitleTest, DebugCodeSetsTheProgressOnTheEleventhPressOnly) {
    Title& title = OpenTitle(Record(1, 1, 0));
    engine::ui::Button& debug = *title.debugButton;
    // Starts after the title is open, so it holds only what the presses log.
    const engine::LogCapture log;
    for (int press = 1; press <= 10; ++press) debug.Click();
    EXPECT_EQ(GameManager::SaveData().StageProcessCount(), 1000) << "ten presses only count";
    EXPECT_FALSE(log.Contains("Got"));
    EXPECT_EQ(StateOf(ButtonOf(title, 3, 10)), Shown::Locked);

    debug.Click();
    const SaveData& record = GameManager::SaveData();
    // This makes the progress 3009, which leaves 3-11, at 3010, as the next open level. That is
    // why its button is the one watched before and after.
    EXPECT_EQ(std::tie(record.clearedChapter, record.clearedStage, record.unlockedChapter), std::make_tuple(3, 9, 3));
    const auto stored = engine::SaveStore::Main().Get(SaveData::kStoreKey);
    ASSERT_TRUE(stored.has_value()) << "the eleventh press saves";
    EXPECT_EQ((*stored)["clearedChapter"], 3);
    EXPECT_EQ(StateOf(ButtonOf(title, 3, 10)), Shown::Open) << "the stage select is refreshed";
    EXPECT_EQ(StateOf(ButtonOf(title, 2, 9)), Shown::Cleared);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Got"));

    Seconds(0.3);  // the flash to white and back
    EXPECT_FALSE(debug.IsInteractable());
    // Moves the progress away from the debug value, so a second setting would show as 9 again. The
    // button no longer takes presses, hence the direct call.
    GameManager::SaveData().clearedStage = 0;
    title.DEBUGCODE();  // a twelfth press, as the screen would send it
    EXPECT_EQ(GameManager::SaveData().clearedStage, 0) << "the progress is set once";
    int gots = 0;
    for (const auto& entry : log.Entries()) gots += entry.text == "Got";
    EXPECT_EQ(gots, 1);
}

TEST_F(TitleTest, DeleteSaveAsksFirstThenForgetsTheWholeRecordAndTheNextStartFindsNone) {
    const testsupport::TempFolder saves;
    // The main store moves into a folder of the test's own, so the deletion can be checked on disk
    // and the folder opened again below.
    engine::SaveStore::OpenMain(saves.Path());
    SaveData kept = Record(2, 2, 4);
    kept.boolVars["watchChapter1"] = true;
    // Saved as well as held in memory, so there is a stored key for Keep to leave alone and Delete
    // to remove.
    kept.Save();
    Title& title = OpenTitle(kept);
    Tap(title.openStageButton->Object());
    Frames(1);
    ASSERT_TRUE(Awake(*title.stageSelectUI));

    DeleteSaveDialog& dialog = *Named(title, "Delete Save Dialog").Find<DeleteSaveDialog>();
    engine::ui::Button& opener = ButtonNamed(title, "Delete Save Button");
    Tap(opener.Object());
    Frames(1);
    ASSERT_TRUE(dialog.IsOpen());
    EXPECT_EQ(EventSystem::Selected(), dialog.keepButton.Get()) << "a stray Submit keeps the progress";
    // Passes when Left finds nowhere to go or lands on something other than the opener; either way
    // the selection has not left the question.
    EXPECT_FALSE(EventSystem::Navigate(NavDirection::Left) && EventSystem::Selected() == &opener)
        << "the keys stay in the question";
    // Selects Keep again, because the Left above may have moved the selection.
    EventSystem::Select(dialog.keepButton.Get());
    EventSystem::Submit();  // Keep
    Frames(1);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(EventSystem::Selected(), &opener) << "the selection goes back to the button that asked";
    EXPECT_EQ(GameManager::SaveData().StageProcessCount(), 2004);
    EXPECT_TRUE(engine::SaveStore::Main().Has(SaveData::kStoreKey));

    EventSystem::Submit();  // asks again; this time the keys choose Delete
    Frames(1);
    ASSERT_TRUE(dialog.IsOpen());
    EventSystem::Navigate(NavDirection::Right);
    ASSERT_EQ(EventSystem::Selected(), dialog.deleteButton.Get());
    EventSystem::Submit();
    Frames(1);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_FALSE(engine::SaveStore::Main().Has(SaveData::kStoreKey));
    const SaveData& now = GameManager::SaveData();
    const SaveData fresh = SaveData::Fresh();
    EXPECT_EQ(now.ToJson(), fresh.ToJson()) << "every field and flag, not only some";
    EXPECT_EQ(StateOf(ButtonOf(title, 1, 0)), Shown::Locked) << "the stage select is refreshed";
    EXPECT_EQ(StateOf(ButtonOf(title, 2, 0)), Shown::Locked);

    // Waits a second and flushes before looking, so a save that came late after the deletion would
    // be on disk and be found.
    Seconds(1);
    engine::SaveStore::Main().Flush();
    {
        const engine::LogCapture secondCopy;  // the running game holds the folder's lock
        EXPECT_FALSE(engine::SaveStore(saves.Path()).Has(SaveData::kStoreKey)) << "nothing else was saved";
    }
    engine::SaveStore::OpenMain(saves.Path());  // the next start
    // Capturing starts after the store is open, so the message found below comes from the load.
    const engine::LogCapture boot;
    EXPECT_EQ(SaveData::Load().ToJson(), fresh.ToJson());
    EXPECT_TRUE(boot.Contains("SaveData Key Doesn't Exist And Create"));
}

TEST_F(TitleTest, StartsChoiceOfIntroOrStageSelectIsMadeOncePerTitleLoad) {
    Title& first = OpenTitle(Record(0, 0, 0, false));
    // The flag is turned around after the load. Were it read at the tap, the stage select would
    // open and introLoads would stay 0.
    GameManager::SaveData().boolVars["watchIntro"] = true;  // seen meanwhile: the choice holds
    Tap(first.openStageButton->Object());
    for (int i = 0; i < 5 && introLoads == 0; ++i) Frames(1);
    EXPECT_EQ(introLoads, 1) << "a player who had not seen the intro gets it";

    // The same with the values swapped: seen at the load, unseen at the tap. The count staying at
    // 1 shows the intro did not load again.
    Title& second = OpenTitle(Record(0, 1, 0, true));
    GameManager::SaveData().boolVars["watchIntro"] = false;
    Tap(second.openStageButton->Object());
    Frames(2);
    EXPECT_TRUE(Awake(*second.stageSelectUI));
    EXPECT_FALSE(Awake(*second.mainMenuUI));
    EXPECT_EQ(introLoads, 1);
}

TEST_F(TitleTest, QuitIsOnTheDesktopOnlyAndTheVersionIsShown) {
    Title& desktop = OpenTitle(Record(0, 1, 0));
    EXPECT_EQ(desktop.versionText->Content(), std::string("v") + engine::Version());
    // Called only for its check: the lookup fails the test when the button is missing.
    ButtonNamed(desktop, "Quit Button");
    // Must come before the next load, because the title decides on its buttons as it is built.
    engine::TouchDevice::SetPresent(true);
    Title& phone = OpenTitle(Record(0, 1, 0));
    bool quitShown = false;
    // Goes through all buttons by hand, since ButtonNamed would fail the test for the very absence
    // expected here.
    for (const auto* button : engine::SceneManager::FindAll<engine::ui::Button>()) {
        quitShown = quitShown || button->Object().Name() == "Quit Button";
    }
    EXPECT_FALSE(quitShown) << "a phone's app is left by the system";
    EXPECT_EQ(phone.openStageButton->Object().Name(), "Start Button");
}

TEST_F(TitleTest, AnOpenLevelStartsOnceInGameAndALockedOneDoesNothing) {
    Title& title = OpenTitle(Record(1, 1, 2));
    title.stageSelectUI->Refresh();  // must not attach the start a second time
    Tap(title.openStageButton->Object());
    Frames(1);
    // The progress is 1002, so 1-4 (level 3) is open and 1-5 (level 4) is locked.
    StageSelectButton& locked = ButtonOf(title, 1, 4);
    // Run is called directly because a locked button is not interactable; the refusal has to hold
    // in Run as well.
    locked.Run();
    EXPECT_TRUE(stage::StageManager::OnInit().Empty());
    EXPECT_FALSE(GameManager::NowSceneChanging());

    StageSelectButton& open = ButtonOf(title, 1, 3);
    open.Button->Click();
    // One handler, although the buttons were refreshed more than once.
    EXPECT_EQ(stage::StageManager::OnInit().Count(), 1u);
    EXPECT_FALSE(open.Button->IsInteractable());
    // The change of scene takes some frames, so this waits up to ten for the stage to appear.
    for (int i = 0; i < 10 && !stage::StageManager::Instance(); ++i) Frames(1);
    ASSERT_NE(stage::StageManager::Instance(), nullptr);
    EXPECT_EQ(stage::StageManager::Instance()->Chapter(), 1);
    EXPECT_EQ(stage::StageManager::Instance()->StageLevel(), 3);
}

TEST_F(TitleTest, StageSelectOpensOnTheUnlockedChapterAndAMissingChapterIsComingSoon) {
    engine::LogCapture log;
    Title& title = OpenTitle(Record(1, 2, 9));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Without its first letter the word matches both "Chapter" and "chapter".
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "hapter"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "chapter 4 has no levels yet"));
    StageSelectUI& select = *title.stageSelectUI;
    // Key 3 is chapter 4: it has an entry, but an empty one, and its coming soon sign stands in
    // for the buttons.
    EXPECT_TRUE(select.StageSelectButtons.at(3).empty());
    EXPECT_TRUE(select.comingSoon[3]->IsActive());
    EXPECT_FALSE(select.comingSoon[0]->IsActive());

    Tap(title.openStageButton->Object());
    Frames(1);
    EXPECT_EQ(select.pageFolder->currentPageIndex, 1);
    EXPECT_EQ(select.chapterText->Content(), "Chapter 2");
    EXPECT_EQ(select.chapterNameText->Content(), "Blue Echo Cave");
    // The header fades in: nearly clear after one frame, fully shown about a second later.
    EXPECT_LT(select.headerCanvasGroup->Alpha(), 0.2f);
    Seconds(1.05);
    EXPECT_FLOAT_EQ(select.headerCanvasGroup->Alpha(), 1.0f);
    // Progress 1009 clears all of chapter 1, so the furthest open level is 2-1, open through
    // unlockedChapter 2.
    EXPECT_EQ(EventSystem::Selected(), ButtonOf(title, 2, 0).Button.Get()) << "the furthest open level";

    // Cancel on a level goes back to the main menu.
    EventSystem::Cancel();
    Frames(1);
    EXPECT_TRUE(Awake(*title.mainMenuUI));
    EXPECT_FALSE(Awake(select));

    // Unlocked chapter 0: the page stays where it was, the header says chapter 1.
    GameManager::SaveData().unlockedChapter = 0;
    Tap(title.openStageButton->Object());
    Frames(1);
    EXPECT_EQ(select.pageFolder->currentPageIndex, 1);
    EXPECT_EQ(select.chapterText->Content(), "Chapter 1");
}

TEST_F(TitleTest, PagesTurnWithLeftAndRightAtTheEdgeAndWithASwipe) {
    Title& title = OpenTitle(Record(1, 1, 1));
    Tap(title.openStageButton->Object());
    Frames(1);
    KivUI::UIPageFolder& folder = *title.stageSelectUI->pageFolder;
    // Progress 1001 leaves 1-3, level 2 from 0, as the furthest open level, so the selection
    // starts there.
    ASSERT_EQ(EventSystem::Selected(), ButtonOf(title, 1, 2).Button.Get());
    engine::MenuInput::Navigate(NavDirection::Left);
    EXPECT_EQ(EventSystem::Selected(), ButtonOf(title, 1, 1).Button.Get()) << "a move that goes somewhere only moves";
    EXPECT_EQ(folder.currentPageIndex, 0);
    // The first Left reaches 1-1; the second is at the edge, where a page would turn if there were
    // one before.
    engine::MenuInput::Navigate(NavDirection::Left);
    engine::MenuInput::Navigate(NavDirection::Left);
    EXPECT_EQ(folder.currentPageIndex, 0) << "no page before the first";
    // From 1-1 these go to 1-2, to 1-3 and then to the arrow, so no page turns yet.
    for (int i = 0; i < 3; ++i) engine::MenuInput::Navigate(NavDirection::Right);
    EXPECT_EQ(folder.currentPageIndex, 0);
    EXPECT_EQ(EventSystem::Selected()->Object().Name(), "Next Page") << "over the locked levels to the arrow";
    engine::MenuInput::Navigate(NavDirection::Right);
    EXPECT_EQ(folder.currentPageIndex, 1) << "past the last open level the next page comes";
    EXPECT_EQ(title.stageSelectUI->chapterText->Content(), "Chapter 2");

    // A drag to the left across the page brings the next page; a short or upright one does not.
    const engine::Vector2 size = engine::ui::Screen::Size();
    const auto drag = [&](engine::Vector2 from, engine::Vector2 to) {
        engine::ui::EventSystem::PointerPressed(engine::ui::kMousePointer, from);
        engine::ui::EventSystem::PointerMoved(engine::ui::kMousePointer, to);
        engine::ui::EventSystem::PointerReleased(engine::ui::kMousePointer, to);
        Frames(1);
    };
    const engine::Vector2 gap{size.x * 0.5f, size.y * 0.25f};  // below the rows, inside the pages
    // A drag of 2% of the screen's width is too short to turn the page; the 20% ones below are
    // enough.
    drag(gap, {gap.x - size.x * 0.02f, gap.y});
    EXPECT_EQ(folder.currentPageIndex, 1);
    drag(gap, {gap.x - size.x * 0.2f, gap.y});
    EXPECT_EQ(folder.currentPageIndex, 2);
    drag(gap, {gap.x + size.x * 0.2f, gap.y});
    EXPECT_EQ(folder.currentPageIndex, 1);

    // Nothing turns behind the delete question.
    Tap(Named(title, "Delete Save Button"));
    Frames(1);
    // The first Right goes from Keep to Delete. The second has nowhere to go, which on the stage
    // select itself would turn the page.
    engine::MenuInput::Navigate(NavDirection::Right);
    engine::MenuInput::Navigate(NavDirection::Right);
    EXPECT_EQ(folder.currentPageIndex, 1);
}

// Each kind of record the buttons and the chapter's total read.
TEST_F(TitleTest, StageSelectShowsEachClearedLevelsBestAndTheChaptersTotal) {
    records::RecordBook::CountClear(1, 1, {1200, false, "", "", {}});
    records::RecordBook::CountClear(1, 2, {900, true, "speed=70", "", {}});  // an assisted best alone shows
    records::RecordBook::CountRestart(1, 3, true);                           // tried, never cleared
    Title& title = OpenTitle(Record(1, 1, 2));
    // Times are kept in frames of 1/60 s: 1200 shows as 20.00 and 900 as 15.00. The records count
    // levels from 1, so level 0 here is the 1 given to CountClear.
    const struct {
        int level;  // from 0
        const char* shown;
    } rows[] = {{0, "20.00"}, {1, "15.00"}, {2, ""}, {3, ""}};
    for (const auto& row : rows) {
        const StageSelectButton& button = ButtonOf(title, 1, row.level);
        // An empty string in the row means the text must be hidden; its content is then not looked
        // at.
        EXPECT_EQ(button.bestText->Object().IsActive(), *row.shown != '\0') << row.level + 1;
        if (*row.shown) {
            EXPECT_EQ(button.bestText->Content(), row.shown) << row.level + 1;
        }
    }
    Tap(title.openStageButton->Object());
    Frames(1);
    const auto levels = title.stageSelectUI->StageSelectButtons.at(0).size();
    // 20.00 + 15.00 = 35.00 over two levels. 1-3 counts as cleared by the progress, but with no
    // recorded time it adds nothing here.
    EXPECT_EQ(title.stageSelectUI->chapterTotalText->Content(),
              "Best total 35.00 (2 of " + std::to_string(levels) + " levels)");
}

}  // namespace
