/*
 * Builds the skip indicator: a canvas with a dark disc and a radial ring in one corner, both
 * hidden at first. CutsceneSkip on the root is given both images; the code here never shows or
 * fills them.
 */
#include "content/templates/SkipRingPart.h"

#include <string>

#include "content/scenes/InterfaceParts.h"
#include "cutscene/CutsceneManager.h"
#include "cutscene/CutsceneSkip.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace content {
namespace {

constexpr int kSkipRingOrder = 900;  // over the cutscene and the screens, under the fader
constexpr float kRingSize = 104;     // reference pixels: a thumb's width on a phone
constexpr float kMargin = 36;

engine::ui::Image& RingImage(engine::SceneObject& on, const char* shape, engine::Color tint, bool radial) {
    auto& image = on.Attach<engine::ui::Image>();
    image.SetShape(shape);
    image.SetTint(tint);
    // Kept out of pointer hits, so the images don't take presses meant for what lies under them.
    image.SetPointerTarget(false);
    if (radial) image.SetFill(engine::ui::FillMethod::Radial);
    image.SetEnabled(false);
    return image;
}

engine::SceneObject& BuildSkipRing(engine::Transform* parent) {
    using namespace uiparts;
    auto& root = engine::SceneObject::Create(std::string(CutsceneManager::kSkipRingAddress), parent);
    auto& canvas = root.Attach<engine::ui::Canvas>();
    canvas.SetSortOrder(kSkipRingOrder);
    canvas.SetReferenceResolution(kReferenceResolution, 0.5f);
    root.Attach<engine::ui::UiRect>().Fill();
    auto& skip = root.Attach<CutsceneSkip>();
    const engine::Vector2 corner{1, 0};
    // Corner and offset work together: from the bottom right, negative x and positive y lead
    // inwards, so the images cover 36 to 140 reference pixels from each edge.
    const engine::Vector2 offset{-kMargin, kMargin};
    // A dark disc under the ring keeps it readable over any picture.
    auto& trackObject = Element("Skip Track", root, corner, corner, offset, {kRingSize, kRingSize});
    skip.track = engine::Ref<engine::ui::Image>(RingImage(trackObject, "Circle", kShade, false));
    // Same corner, offset and size as the disc, so the two stay concentric.
    auto& ringObject = Element("Skip Fill", root, corner, corner, offset, {kRingSize, kRingSize});
    skip.ring = engine::Ref<engine::ui::Image>(RingImage(ringObject, "Ring", kAmber, true));
    return root;
}

}  // namespace

void RegisterSkipRingPart() {
    // The manager's constant is both the address and the root's name, so the two can't drift
    // apart.
    const std::string address(CutsceneManager::kSkipRingAddress);
    engine::Assets::RegisterTemplate(address, address, BuildSkipRing);
}

}  // namespace content
