#include "cutscene/CutsceneManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>

#include "core/CachePool.h"
#include "core/GameManager.h"
#include "cutscene/Cutscene.h"
#include "platform/assets/Assets.h"
#include "stage/StageManager.h"

namespace {

bool& Playing() {
    static bool playing = false;
    [[maybe_unused]] static const bool kReset =
        engine::ResetRegistry::Register("CutsceneManager::NowCutscenePlaying", [] { playing = false; });
    return playing;
}

constexpr float kSceneFadeSeconds = 2;

std::optional<std::int32_t> Decimal(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

bool CutsceneManager::NowCutscenePlaying() { return Playing(); }

void CutsceneManager::SetNowCutscenePlaying(bool value) { Playing() = value; }

void CutsceneManager::OnCreate() {
    TempSingleton::OnCreate();
    AddBackground();
    if (engine::Assets::HasTemplate(kSkipRingAddress)) engine::Assets::Spawn(kSkipRingAddress, &GetTransform());
}

void CutsceneManager::OnDisable() {
    TempSingleton::OnDisable();
    Playing() = false;
}

void CutsceneManager::SetCutscenePlaying(Cutscene* cutscene, bool value) {
    _current = value ? engine::Ref<Cutscene>(cutscene) : engine::Ref<Cutscene>();
    Playing() = value;
}

void CutsceneManager::AddBackground() {
    if (std::all_of(background.begin(), background.end(), [](unsigned char c) { return std::isspace(c) != 0; })) {
        return;
    }
    GameManager::AddScene(background, [self = engine::Ref<CutsceneManager>(this)] {
        if (self && self->OnBackgroundLoaded) self->OnBackgroundLoaded();
    });
}

void CutsceneManager::LoadStage(std::string_view chapterAndLevel) {
    const std::size_t dash = chapterAndLevel.find('-');
    if (dash == std::string_view::npos || chapterAndLevel.find('-', dash + 1) != std::string_view::npos) return;
    const std::optional<std::int32_t> chapter = Decimal(chapterAndLevel.substr(0, dash));
    const std::optional<std::int32_t> level = Decimal(chapterAndLevel.substr(dash + 1));
    if (!chapter || !level) return;
    stage::StageManager::OnInit().Add([chapter = *chapter, index = *level - 1](stage::StageManager& manager) {
        manager.SetStartChapter(chapter);
        manager.SetStartStageLevel(index);
    });
    GameManager::LoadScene(std::string(CachePool::SceneName_InGame), kSceneFadeSeconds);
}

void CutsceneManager::LoadScene(const std::string& sceneName) { GameManager::LoadScene(sceneName, kSceneFadeSeconds); }
