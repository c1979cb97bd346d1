#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/timeline/Timeline.h"

class Cutscene;

namespace engine {
class Material;
class SceneObject;
class TimelinePlayer;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

// A cutscene told in pictures: a still camera that drifts slowly over each picture, a black
// curtain that lifts at the start of a picture and falls at its end, and captions at the foot
// of the screen. Everything is placed on one timeline, played by the cutscene object.
namespace content::story {

// Seconds the curtain takes to lift or fall.
inline constexpr double kCurtainSeconds = 0.9;

// Captions at the foot of the screen, each fading in and out on a timeline.
class CaptionTrack {
public:
    explicit CaptionTrack(engine::Timeline& timeline);
    // Lines (joined by '\n') shown from `start` to `end`, fading in and out.
    void Caption(const std::string& text, double start, double end);

private:
    engine::Timeline& timeline_;
    engine::SceneObject* canvas_ = nullptr;
};

class Storyboard {
public:
    // The camera (at `eye`, looking along +z), a soft vignette, the caption canvas and the
    // cutscene object "Cutscene" with its timeline player.
    Storyboard(engine::Vector3 eye, engine::Color sky);

    // A picture's root, active from `start` to `end` while the camera drifts from `from` to
    // `to`; the curtain lifts over its first second and falls over its last.
    engine::Transform& Picture(const std::string& name, double start, double end, engine::Vector3 from,
                               engine::Vector3 to);
    void Caption(const std::string& text, double start, double end) { captions_.Caption(text, start, end); }

    [[nodiscard]] engine::Timeline& Timeline() { return *timeline_; }
    [[nodiscard]] engine::SceneObject& CutsceneObject() { return *cutscene_; }
    [[nodiscard]] engine::TimelinePlayer& Player() { return *player_; }
    [[nodiscard]] engine::Transform& Camera() { return *camera_; }
    // Every shape of the cutscene shares it, so the pictures draw in one batch.
    [[nodiscard]] const std::shared_ptr<engine::Material>& Material() const { return material_; }

    // At `time`, the cutscene manager starts the level "C-L" (a chapter that does not ship yet
    // leads to stage select).
    void LoadStageAt(double time, std::string chapterAndLevel);

    // Hands the timeline to the player, ending at `seconds`, and makes it a cutscene that plays
    // by itself and records `watchedFlag` as it starts, with a cutscene manager for its cues.
    Cutscene& Finish(double seconds, const std::string& watchedFlag);

private:
    std::shared_ptr<engine::Timeline> timeline_;
    std::shared_ptr<engine::Material> material_;
    engine::SceneObject* cutscene_ = nullptr;
    engine::TimelinePlayer* player_ = nullptr;
    engine::Transform* camera_ = nullptr;
    CaptionTrack captions_;
    engine::ui::Image* curtainImage_ = nullptr;
    engine::EaseLane* curtain_ = nullptr;
    engine::EaseLane* drift_ = nullptr;
};

}  // namespace content::story
