#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "widgets/SubCanvas.h"
#include "widgets/UIPageFolder.h"

// A row of dots under the pages, one per page, the shown one lit.
class PageDots : public engine::Component {
public:
    engine::Ref<KivUI::UIPageFolder> pageFolder;
    std::vector<engine::Ref<engine::ui::Image>> dots;  // one per page, in page order
    engine::Color lit{1, 1, 1};
    engine::Color unlit{1, 1, 1, 0.3f};

protected:
    void OnCreate() override;

private:
    void Show(int pageIndex, KivUI::SubCanvas* page);
};
