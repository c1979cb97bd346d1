/*
 * Moves an index through the pages and lets Refresh carry out each change: it puts the old page to
 * sleep, wakes the new one, sets the buttons and raises onPageChanged. The first frame shows the
 * authored page. Next and previous stop at the ends, or wrap round when isLoopPage is set.
 */
#include "widgets/UIPageFolder.h"

namespace KivUI {

void UIPageFolder::OnCreate() {
    engine::Component::OnCreate();
    if (auto* next = nextButton.Get()) next->Clicked().Add(this, &UIPageFolder::NextPage);
    if (auto* previous = previousButton.Get()) previous->Clicked().Add(this, &UIPageFolder::PreviousPage);
}

void UIPageFolder::OnFirstFrame() {
    engine::Component::OnFirstFrame();
    Refresh();
}

void UIPageFolder::Refresh() {
    if (SubCanvas* current = currentPage_.Get()) current->Sleep();
    // LastIndex is -1 for an empty list, so index 0 stops here and no event is raised.
    if (currentPageIndex < 0 || currentPageIndex > LastIndex()) return;  // no pages to show
    currentPage_ = pages[static_cast<std::size_t>(currentPageIndex)];
    if (SubCanvas* page = currentPage_.Get()) page->WakeUp();
    if (!isLoopPage) {
        auto* previous = previousButton.Get();
        auto* next = nextButton.Get();
        if (currentPageIndex == 0) {
            if (previous) previous->SetInteractable(false);
            if (next) next->SetInteractable(true);
        } else {
            if (previous) previous->SetInteractable(true);
            if (next) next->SetInteractable(currentPageIndex < LastIndex());
        }
    }
    // Raised last, so a listener finds the page awake and the buttons set; selecting the same page
    // again raises it too.
    onPageChanged.Raise(currentPageIndex, currentPage_.Get());
}

void UIPageFolder::NextPage() {
    if (currentPageIndex < LastIndex()) {
        ++currentPageIndex;
    } else if (isLoopPage) {
        currentPageIndex = 0;
    } else {
        return;
    }
    Refresh();
}

void UIPageFolder::PreviousPage() {
    if (currentPageIndex == 0) {
        if (!isLoopPage) return;
        currentPageIndex = LastIndex();
    } else {
        --currentPageIndex;
    }
    Refresh();
}

void UIPageFolder::SelectPage(int page) {
    if (page < 0 || page > LastIndex()) return;
    currentPageIndex = page;
    Refresh();
}

}  // namespace KivUI
