/*
 * Lays a whole cutscene out on one timeline. The constructor creates the camera, the look, the
 * curtain and the object that plays it; Picture, Caption and LoadStageAt then add spans and cues,
 * and Finish hands the timeline to the player. Pictures share one curtain lane and one camera
 * lane, while each caption gets its own. No callback captures the Storyboard itself, only the
 * objects or text it needs. Finish belongs once at the end, since each call attaches another
 * Cutscene and creates another manager.
 */
#include "content/scenes/Storyboard.h"

#include <algorithm>
#include <cstddef>

#include "content/scenes/InterfaceParts.h"
#include "cutscene/Cutscene.h"
#include "cutscene/CutsceneManager.h"
#include "platform/camera/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/scene/SceneObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Image.h"

namespace content::story {
namespace {

// Captions over the curtain, both under the fader.
constexpr int kCurtainOrder = 50;
constexpr int kCaptionOrder = 60;
constexpr float kCaptionFont = 34;
constexpr float kCaptionFadeSeconds = 0.7f;
constexpr engine::Color kCaptionInk{1.0f, 0.95f, 0.86f};
constexpr engine::Color kCaptionShade{0.02f, 0.02f, 0.04f, 0.5f};

// Counts bytes, not letters, so text with multi-byte characters measures wider than it looks.
// "ab\ncde" gives 3 and an empty text 0.
std::size_t LongestLine(const std::string& text) {
    std::size_t longest = 0, run = 0;
    for (const char c : text) {
        run = c == '\n' ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// Scales the colour's own alpha instead of replacing it, so a fade value of 1 means the designed
// opacity: the caption shade ends at 0.5, not solid.
engine::Color Faded(engine::Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

}  // namespace

// CaptionTrack keeps a reference to the timeline, so `timeline_` must stay declared before
// `captions_` in the class: members are initialised in that order.
Storyboard::Storyboard(engine::Vector3 eye, engine::Color sky)
    : timeline_(std::make_shared<engine::Timeline>()),
      material_(std::make_shared<engine::Material>("Story")),
      captions_(*timeline_) {
    auto& cameraObject = engine::SceneObject::Create("Story Camera");
    cameraObject.GetTransform().SetPosition(eye);
    cameraObject.Attach<engine::Camera>().SetClearColor(sky);
    camera_ = &cameraObject.GetTransform();
    auto& look = engine::SceneObject::Create("Story Look").Attach<engine::PostProcessVolume>();
    look.profile.vignette = engine::VignetteOverride{true, {0.35f, true}};
    look.profile.grain = engine::GrainOverride{true, {0.08f, true}};

    auto& curtainRoot = uiparts::RootCanvas("Curtain", kCurtainOrder);
    auto& curtain = curtainRoot.Attach<engine::ui::Image>();
    curtain.SetTint(engine::Color::Black());
    // The image is there to be seen only; as a pointer target it could catch presses meant for
    // something else.
    curtain.SetPointerTarget(false);
    curtainImage_ = &curtain;
    // One lane drives the curtain for every picture; it is black until the first lifts it.
    curtain_ = &timeline_->AddEaseLane();
    drift_ = &timeline_->AddEaseLane();

    cutscene_ = &engine::SceneObject::Create("Cutscene");
    player_ = &cutscene_->Attach<engine::TimelinePlayer>();
}

// Pictures mustn't overlap in time, as they write the same curtain and camera, and each needs at
// least 1.8 seconds for its lift and fall. One from 0 to 8 clears by 0.9 and darkens from 7.1, so
// a next picture starting at 8 takes over behind black.
engine::Transform& Storyboard::Picture(const std::string& name, double start, double end, engine::Vector3 from,
                                       engine::Vector3 to) {
    auto& picture = engine::SceneObject::Create(name);
    timeline_->AddActiveLane(picture).Span(start, end);
    const auto set = [image = engine::Ref<engine::ui::Image>(curtainImage_)](float a) {
        if (image) image->SetTint(Faded(engine::Color::Black(), a));
    };
    curtain_->Float(start, start + kCurtainSeconds, 1, 0, set, engine::Ease::SineOut);
    curtain_->Float(end - kCurtainSeconds, end, 0, 1, set, engine::Ease::SineIn);
    drift_->Vector(start, end, from, to, [camera = camera_](engine::Vector3 at) { camera->SetPosition(at); },
                   engine::Ease::SineInOut);
    return picture.GetTransform();
}

CaptionTrack::CaptionTrack(engine::Timeline& timeline)
    : timeline_(timeline), canvas_(&uiparts::RootCanvas("Captions", kCaptionOrder)) {}

void CaptionTrack::Caption(const std::string& text, double start, double end) {
    // Estimates the width from the font size, with no measuring of the text: 40 characters give 40
    // * 34 * 0.56 + 64 = 825.6.
    const float width = static_cast<float>(LongestLine(text)) * kCaptionFont * 0.56f + 64;
    const float lines = 1 + static_cast<float>(std::count(text.begin(), text.end(), '\n'));
    auto& band = uiparts::Element("Caption", *canvas_, {0.5f, 0.035f}, {0.5f, 0}, {0, 0},
                                  {width, lines * kCaptionFont * 1.3f + 30});
    auto& shade = band.Attach<engine::ui::Image>();
    shade.SetShape("RoundedBox");
    shade.SetPointerTarget(false);
    shade.SetTint(Faded(kCaptionShade, 0));
    auto& words = engine::SceneObject::Create("Caption Text", &band.GetTransform());
    words.Attach<engine::ui::UiRect>().Fill();
    auto& label = uiparts::Label(words, text, kCaptionFont, Faded(kCaptionInk, 0));
    timeline_.AddActiveLane(band).Span(start, end);
    const auto show = [shadeRef = engine::Ref<engine::ui::Image>(shade),
                       labelRef = engine::Ref<engine::ui::Text>(label)](float a) {
        if (shadeRef) shadeRef->SetTint(Faded(kCaptionShade, a));
        if (labelRef) labelRef->SetTint(Faded(kCaptionInk, a));
    };
    // The caption must last at least 1.4 seconds, or its two fades overlap on this lane.
    auto& fade = timeline_.AddEaseLane();
    fade.Float(start, start + kCaptionFadeSeconds, 0, 1, show, engine::Ease::SineOut);
    fade.Float(end - kCaptionFadeSeconds, end, 1, 0, show, engine::Ease::SineIn);
}

void Storyboard::LoadStageAt(double time, std::string chapterAndLevel) {
    // The manager is looked up when the cue fires, because Finish creates it only after the cues
    // are placed. Without one the cue does nothing.
    timeline_->AddCueLane().At(time, [stage = std::move(chapterAndLevel)] {
        if (CutsceneManager* manager = CutsceneManager::Instance()) manager->LoadStage(stage);
    });
}

Cutscene& Storyboard::Finish(double seconds, const std::string& watchedFlag) {
    timeline_->SetDuration(seconds);
    player_->SetTimeline(timeline_);
    // Attached to the object that already carries the player, so both live and go together.
    auto& cutscene = cutscene_->Attach<Cutscene>();
    cutscene.playOnStart = true;
    cutscene.saveDataAfterWatch = true;
    cutscene.saveTargetVar = {watchedFlag, true};
    engine::SceneObject::Create("Cutscene Manager").Attach<CutsceneManager>();
    return cutscene;
}

}  // namespace content::story
