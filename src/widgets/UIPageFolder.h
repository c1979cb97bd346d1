#pragma once

#include <vector>

#include "widgets/SubCanvas.h"
#include "platform/core/Event.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

namespace KivUI {

// Shows one page of several, with next and previous buttons.
class UIPageFolder : public engine::Component {
public:
    using PageChangeEvent = engine::Event<int, SubCanvas*>;

    bool isLoopPage = false;
    int currentPageIndex = 0;  // the authored value is the first page shown
    std::vector<engine::Ref<SubCanvas>> pages;
    engine::Ref<engine::ui::Button> nextButton;
    engine::Ref<engine::ui::Button> previousButton;
    PageChangeEvent onPageChanged;

    [[nodiscard]] SubCanvas* CurrentPage() const { return currentPage_.Get(); }

    void NextPage();
    void PreviousPage();
    // Ignored outside the pages.
    void SelectPage(int page);
    // Shows page currentPageIndex and raises onPageChanged.
    void Refresh();
    [[nodiscard]] bool IsLastPage() const { return currentPageIndex >= LastIndex(); }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    [[nodiscard]] int LastIndex() const { return static_cast<int>(pages.size()) - 1; }
    engine::Ref<SubCanvas> currentPage_;
};

}  // namespace KivUI
