/*
 * Recolours the dots from the page index, once at creation and again at each page change; without
 * a folder the first dot is lit.
 */
#include "title/PageDots.h"

void PageDots::OnCreate() {
    engine::Component::OnCreate();
    if (auto* folder = pageFolder.Get()) folder->onPageChanged.Add(this, &PageDots::Show);
    Show(pageFolder ? pageFolder->currentPageIndex : 0, nullptr);
}

void PageDots::Show(int pageIndex, KivUI::SubCanvas*) {
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (auto* dot = dots[i].Get()) dot->SetTint(static_cast<int>(i) == pageIndex ? lit : unlit);
    }
}
