#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/TempSingleton.h"
#include "platform/scene/Ref.h"

class Cutscene;

// The cutscene player of a scene: records which cutscene plays (the heroine's movement and the
// touch controls wait while one does), loads the scene's backdrop and offers the operations a
// timeline calls at its end to go on to a level or another scene.
class CutsceneManager : public TempSingleton<CutsceneManager> {
public:
    // A scene loaded additively as the backdrop; empty or blank for none.
    std::string background;
    std::function<void()> OnBackgroundLoaded;

    [[nodiscard]] static bool NowCutscenePlaying();
    static void SetNowCutscenePlaying(bool value);
    [[nodiscard]] Cutscene* CurrentPlayingCutscene() const { return _current.Get(); }

    void SetCutscenePlaying(Cutscene* cutscene, bool value);
    void AddBackground();
    // "chapter-level", the level counted from 1; any other text does nothing.
    void LoadStage(std::string_view chapterAndLevel);
    void LoadScene(const std::string& sceneName);

    // The template of the skip ring each manager carries.
    static constexpr std::string_view kSkipRingAddress = "Cutscene Skip Ring";

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    engine::Ref<Cutscene> _current;
};
