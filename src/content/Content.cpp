/*
 * Sets the collision matrix, then runs one flat list of registration calls for scenes and
 * templates, and adds a render feature near the end. Scenes and templates are mixed freely in the
 * list, and the work of each entry lives in the function it calls. Where one entry needs another,
 * the order of the lines is what provides it.
 */
#include "content/Content.h"

#include <memory>

#include "content/CollisionLayers.h"
#include "content/scenes/Background1Scene.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/CaveBackgroundScene.h"
#include "content/scenes/ClockTowerBackgroundScene.h"
#include "content/scenes/ForestBackgroundScene.h"
#include "content/scenes/Chapter1CutsceneScene.h"
#include "content/scenes/Chapter2CutsceneScene.h"
#include "content/scenes/Chapter3CutsceneScene.h"
#include "content/scenes/Chapter4CutsceneScene.h"
#include "content/scenes/InGameScene.h"
#include "content/scenes/InGameUIScene.h"
#include "content/scenes/IntroImageCutsceneScene.h"
#include "content/scenes/MainBackgroundScene.h"
#include "content/scenes/MobileInputUIScene.h"
#include "content/scenes/OutroScene.h"
#include "content/scenes/PauseUIScene.h"
#include "content/scenes/RuinsBackgroundScene.h"
#include "content/scenes/SettingsScene.h"
#include "content/scenes/TitleScene.h"
#include "content/templates/AirToolTemplates.h"
#include "content/templates/CameraZoneTemplates.h"
#include "content/templates/CutsceneTemplates.h"
#include "content/templates/EffectTemplates.h"
#include "content/templates/ForestPieceTemplates.h"
#include "content/templates/GroundTemplates.h"
#include "content/templates/MovingTemplates.h"
#include "content/templates/NegativeMapTemplates.h"
#include "content/templates/PlayerTemplate.h"
#include "content/templates/PortalTemplates.h"
#include "content/templates/RotatorTemplates.h"
#include "content/templates/SkipRingPart.h"
#include "content/templates/SoundTemplates.h"
#include "content/templates/StageObjectTemplates.h"
#include "content/templates/SwitchTemplates.h"
#include "effects/GlowText.h"
#include "platform/render/RenderFeature.h"

namespace content {

// Meant to be called once, before the game asks for its first scene. A second call would run each
// registration again and add another GlowText.
void RegisterContent() {
    // Goes first, so the matrix is in place before any registered content can be built.
    ConfigureCollisionLayers();
    RegisterBootScene();
    RegisterInGameUIScene();
    RegisterMobileInputUIScene();
    RegisterPauseUIScene();
    RegisterRuinsBackgroundScene();
    RegisterCaveBackgroundScene();
    RegisterBackground1Scene();
    RegisterIntroImageCutsceneScene();
    RegisterChapter1CutsceneScene();
    RegisterChapter2CutsceneScene();
    RegisterChapter3CutsceneScene();
    RegisterChapter4CutsceneScene();
    RegisterMainBackgroundScene();
    RegisterOutroScene();
    RegisterGroundTemplates();
    RegisterEffectTemplates();  // before the heroine, who plays them
    RegisterPlayerTemplate();
    // A new template that others rely on while registering belongs above them, as the effects
    // stand above the heroine.
    RegisterStageObjectTemplates();
    RegisterSwitchTemplates();
    RegisterMovingTemplates();
    RegisterPortalTemplates();
    RegisterNegativeMapTemplates();
    RegisterSkipRingPart();
    RegisterCutsceneTemplates();
    RegisterSoundTemplates();
    RegisterRotatorTemplates();
    RegisterInGameScene();
    RegisterTitleScene();
    RegisterSettingsScene();
    RegisterForestPieceTemplates();
    RegisterCameraZoneTemplates();
    RegisterForestBackgroundScene();
    RegisterClockTowerBackgroundScene();
    // The feature is handed over by shared pointer; nothing in this function holds on to it.
    engine::RenderFeatures::Add(std::make_shared<GlowText>());
    RegisterAirToolTemplates();
}

}  // namespace content
