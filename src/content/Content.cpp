#include "content/Content.h"

#include <memory>

#include "content/CollisionLayers.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/InGameScene.h"
#include "content/scenes/InGameUIScene.h"
#include "content/scenes/MobileInputUIScene.h"
#include "content/scenes/PauseUIScene.h"
#include "content/scenes/RuinsBackgroundScene.h"
#include "content/scenes/TitleScene.h"
#include "content/templates/CutsceneTemplates.h"
#include "content/templates/EffectTemplates.h"
#include "content/templates/GroundTemplates.h"
#include "content/templates/PlayerTemplate.h"
#include "content/templates/SkipRingPart.h"
#include "content/templates/SoundTemplates.h"
#include "content/templates/StageObjectTemplates.h"
#include "effects/GlowText.h"
#include "platform/render/RenderFeature.h"

namespace content {

void RegisterContent() {
    ConfigureCollisionLayers();
    RegisterBootScene();
    RegisterInGameUIScene();
    RegisterMobileInputUIScene();
    RegisterPauseUIScene();
    RegisterRuinsBackgroundScene();
    RegisterGroundTemplates();
    RegisterEffectTemplates();  // before the heroine, who plays them
    RegisterPlayerTemplate();
    RegisterStageObjectTemplates();
    RegisterSkipRingPart();
    RegisterCutsceneTemplates();
    RegisterSoundTemplates();
    RegisterInGameScene();
    RegisterTitleScene();
    engine::RenderFeatures::Add(std::make_shared<GlowText>());
}

}  // namespace content
