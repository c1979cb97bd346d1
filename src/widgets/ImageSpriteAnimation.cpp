/*
 * Finds the object's image on creation; Play sets each sprite in turn within one call, with no
 * wait between them.
 */
#include "widgets/ImageSpriteAnimation.h"

#include "platform/scene/SceneObject.h"

void ImageSpriteAnimation::OnCreate() {
    engine::Component::OnCreate();
    image_ = engine::Ref<engine::ui::Image>(Object().Find<engine::ui::Image>());
}

void ImageSpriteAnimation::Play() {
    auto* image = image_.Get();
    if (!image) return;
    for (const std::string& sprite : anim) image->SetShape(sprite);
}
