#pragma once

#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

// Switches an image through its sprites; Play leaves the last one showing.
class ImageSpriteAnimation : public engine::Component {
public:
    std::vector<std::string> anim;

    void Play();
    [[nodiscard]] engine::ui::Image* Image() const { return image_.Get(); }

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::ui::Image> image_;
};
