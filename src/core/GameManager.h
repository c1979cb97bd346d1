#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/SaveData.h"
#include "core/Singleton.h"
#include "platform/core/Event.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/PlayerInput.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

// The one manager that lives for the whole run: it boots the game, counts pause requests,
// changes scenes behind the fader and holds the progress record.
class GameManager : public Singleton<GameManager> {
public:
    using Callback = std::function<void()>;

    // The progress record; reading it boots the manager first if nothing has yet.
    static ::SaveData& SaveData();
    static void SetSaveData(::SaveData record);
    [[nodiscard]] static bool NowPaused();
    static void SetNowPaused(bool paused);
    [[nodiscard]] static bool NowSceneChanging();
    static void SetNowSceneChanging(bool changing);
    // Raised by SetPause with NowPaused after the request.
    static engine::Event<bool>& OnPaused();

    // Adds (true) or withdraws (false) one pause request.
    static void SetPause(bool value);
    // The one place that sets the game's time scale: 0 while any pause request is out, else
    // the heroine's slow-motion scale while she holds it, else 1, times the game speed. Pausing
    // and slow motion call it whenever what they want changes.
    static void UpdateTimeScale();
    // The assist's game speed (1 is full speed), a factor on every time scale but a pause's.
    [[nodiscard]] static float GameSpeed();
    static void SetGameSpeed(float speed);
    // The assist that gives her one more jump in the air.
    [[nodiscard]] static bool ExtraAirJump();
    static void SetExtraAirJump(bool on);
    // The safe-ground assist: a death zone sets her back on ground she stood on.
    [[nodiscard]] static bool SafeGround();
    static void SetSafeGround(bool on);
    // A game speed under 100 %, the extra air jump or safe ground.
    [[nodiscard]] static bool AnyAssist();
    // Whether an assist was on at any time since the last call of StartAssistWatch.
    [[nodiscard]] static bool AssistUsed();
    static void StartAssistWatch();
    // Fades out, forgets the pool registries, replaces every loaded scene by `sceneName`, fades
    // back in. Ignored while another change is under way.
    static void LoadScene(std::string sceneName, float fadeDuration);
    static void AddScene(std::string sceneName, Callback callback = {});
    static void UnLoadScene(std::string sceneName, Callback callback = {});
    static void UnLoadScene(const engine::Scene& scene);

    // The interface sounds' source: it lives under the manager, so it survives scene changes.
    [[nodiscard]] engine::SoundSource* StaticSFXSource() const { return staticSFXSource_.Get(); }
    void SetStaticSFXSource(engine::SoundSource* source) { staticSFXSource_ = engine::Ref<engine::SoundSource>(source); }

    [[nodiscard]] static int PauseRequests();
    [[nodiscard]] static engine::PlayerInput* Input();

protected:
    void OnCreate() override;

private:
    static void LoadRecord();
    void SetUpAudio();
    static void FinishSceneChange(const std::string& sceneName, bool loaded);

    engine::Ref<engine::SoundSource> staticSFXSource_;
};
