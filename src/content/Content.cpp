#include "content/Content.h"

#include <memory>

#include "content/scenes/BootScene.h"
#include "content/scenes/InGameScene.h"
#include "content/scenes/RuinsBackgroundScene.h"
#include "content/templates/EffectTemplates.h"
#include "content/templates/GroundTemplates.h"
#include "content/templates/PlayerTemplate.h"
#include "effects/GlowText.h"
#include "platform/render/RenderFeature.h"

namespace content {

void RegisterContent() {
    RegisterBootScene();
    RegisterRuinsBackgroundScene();
    RegisterGroundTemplates();
    RegisterEffectTemplates();  // before the heroine, who plays them
    RegisterPlayerTemplate();
    RegisterInGameScene();
    engine::RenderFeatures::Add(std::make_shared<GlowText>());
}

}  // namespace content
