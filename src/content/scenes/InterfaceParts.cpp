/*
 * Builds the common pieces of the interface screens by creating scene objects and attaching
 * canvases, rectangles, images, texts and buttons with the shared settings. A screen starts from a
 * root canvas, hangs panels and elements under it, and then puts labels or backdrops on those
 * elements. The helpers return references to what they made so that the caller can wire it up or
 * adjust it; no state is kept here between calls.
 */
#include "content/scenes/InterfaceParts.h"

#include "sound/UIInteractionSoundPlayer.h"
#include "widgets/SubCanvas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace content::uiparts {

engine::SceneObject& RootCanvas(const std::string& name, int sortOrder) {
    auto& root = engine::SceneObject::Create(name);
    auto& canvas = root.Attach<engine::ui::Canvas>();
    canvas.SetSortOrder(sortOrder);
    canvas.SetReferenceResolution(kReferenceResolution, 0.5f);
    root.Attach<engine::ui::UiRect>().Fill();
    root.Attach<engine::ui::CanvasGroup>();
    return root;
}

engine::SceneObject& Element(const std::string& name, engine::SceneObject& parent, engine::Vector2 anchor,
                             engine::Vector2 pivot, engine::Vector2 offset, engine::Vector2 size) {
    auto& object = engine::SceneObject::Create(name, &parent.GetTransform());
    auto& rect = object.Attach<engine::ui::UiRect>();
    // A single anchor point, so the size below is the element's actual size. A caller that wants
    // it to stretch sets a pair of anchors afterwards, and the size then counts as a difference: a
    // width of -48 between anchors 0 and 1 means the parent's width less 48.
    rect.SetAnchors(anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(offset);
    rect.SetSize(size);
    return object;
}

KivUI::SubCanvas& Panel(const std::string& name, engine::SceneObject& parent, bool sleepOnAwake) {
    auto& object = engine::SceneObject::Create(name, &parent.GetTransform());
    object.Attach<engine::ui::Canvas>();
    object.Attach<engine::ui::CanvasGroup>();
    object.Attach<engine::ui::UiRect>().Fill();
    auto& panel = object.Attach<KivUI::SubCanvas>();
    panel.sleepOnAwake = sleepOnAwake;
    return panel;
}

engine::ui::Text& Label(engine::SceneObject& on, std::string content, float fontSize, engine::Color tint,
                        engine::ui::HorizontalAlign align) {
    auto& text = on.Attach<engine::ui::Text>();
    text.SetContent(std::move(content));
    text.SetFontSize(fontSize);
    text.SetTint(tint);
    text.SetAlignment(align, engine::ui::VerticalAlign::Middle);
    return text;
}

void Backdrop(engine::SceneObject& on, const std::string& shape, engine::Color tint) {
    auto& image = on.Attach<engine::ui::Image>();
    image.SetShape(shape);
    image.SetTint(tint);
    // Without this, a decoration drawn over a control, such as the bars on the pause button, could
    // catch the press meant for the control beneath.
    image.SetPointerTarget(false);
}

engine::ui::Button& MenuButton(const std::string& name, engine::SceneObject& parent, const std::string& label,
                               engine::Vector2 offset) {
    auto& object = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, {360, 96});
    // Made directly rather than through Backdrop, because this picture has to stay a pointer
    // target for the button to be pressed.
    auto& image = object.Attach<engine::ui::Image>();
    image.SetShape("RoundedBox");
    image.SetTint(kAmber);
    auto& button = object.Attach<engine::ui::Button>();
    ClickSound(button, UISoundType::click);
    auto& caption = engine::SceneObject::Create(name + " Label", &object.GetTransform());
    Label(caption, label, 44, {0.12f, 0.08f, 0.04f});
    return button;
}

void ClickSound(engine::ui::Button& button, UISoundType sound) {
    // The player goes on the button's own object, so it sleeps and wakes together with the button.
    button.Object().Attach<UIInteractionSoundPlayer>().soundType = sound;
}

}  // namespace content::uiparts
