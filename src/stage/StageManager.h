#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/TempSingleton.h"
#include "platform/core/Event.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Ref.h"
#include "stage/StageDataCopy.h"
#include "stage/StageEditor/StageDataContainer.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class ColorFilter;
class IRestartable;

namespace stage {

class IStageDataLoader;
class MapDataLoader;
class PlayerDataLoader;
class CameraMagnetLoader;
class ColorFilterLoader;
class CutsceneLoader;

// Runs the levels of the "InGame" scene: loads the chapter's level list, has the five loaders
// build the chosen level, starts play two seconds after they are done, flies the heroine back
// on a restart and, on a clear, saves progress and moves on to the next level, chapter,
// cutscene or the title. One stay in the scene plays many levels, reusing pooled objects.
class StageManager : public TempSingleton<StageManager> {
public:
    // The "Level clear" beat between the clear and the fade: frames, so that every run of the
    // same input takes the same frames (0.75 s at 60 frames a second).
    static constexpr int kClearBeatFrames = 45;

    StageManager();
    ~StageManager() override;

    // Set by the starter from its OnInit handler; 0 when nobody set them.
    [[nodiscard]] std::int32_t StartChapter() const { return _startChapter; }
    void SetStartChapter(std::int32_t value) { _startChapter = value; }
    [[nodiscard]] std::int32_t StartStageLevel() const { return _startStageLevel; }
    void SetStartStageLevel(std::int32_t value) { _startStageLevel = value; }
    [[nodiscard]] std::int32_t Chapter() const { return _chapter; }
    [[nodiscard]] std::int32_t StageLevel() const { return _stageLevel; }
    [[nodiscard]] const stage::StageDataCopy& StageDataCopy() const { return _stageDataCopy; }
    // Null before the chapter's list has arrived.
    [[nodiscard]] const StageEditor::StageDataContainer* DataContainer() const { return _dataContainer.get(); }
    [[nodiscard]] bool IsEditorScene() const { return _isEditorScene; }
    [[nodiscard]] bool IsLastStage() const;
    // "1-1 (Level0)": the current level as log lines name it.
    [[nodiscard]] std::string LevelLabel() const;

    // Authored: the colour filter the colour filter loader copies.
    engine::Ref<ColorFilter> colorFilterTemplate;

    [[nodiscard]] engine::Transform* Folder() const;
    [[nodiscard]] engine::Transform* NegativeMapFolder() const;
    [[nodiscard]] engine::Transform* DeadPoint() const;
    [[nodiscard]] engine::Transform* RestartPoint() const;
    // Moving it anywhere but the level start announces a new save point.
    void SetRestartPoint(engine::Transform* point);
    [[nodiscard]] bool FaceLeftOnRestart() const { return _faceLeftOnRestart; }
    void SetFaceLeftOnRestart(bool value) { _faceLeftOnRestart = value; }

    enum class RestartCause { Player, Death };

    engine::Event<> OnSavePointRenewed;
    // Raised when every loader is done; may be raised more than once for one level.
    engine::Event<> OnStageLoadComplete;
    // Raised by Clear once progress is recorded, as the clear beat begins.
    engine::Event<> OnCleared;
    // Raised by a restart that goes ahead, as the flight begins.
    engine::Event<RestartCause> OnRestarted;

    // The chapter's level list could not be loaded or lists no level: nothing plays.
    [[nodiscard]] bool LevelUnavailable() const { return _levelUnavailable; }
    // From the clear until the next level starts loading.
    [[nodiscard]] bool NowCleared() const { return _nowCleared; }
    // The last clear was made with an assist on at some time in the level.
    [[nodiscard]] bool ClearAssisted() const { return _clearAssisted; }
    // The inverted world is open, as its mask sets it: from the start of an opening to the end
    // of the closing.
    [[nodiscard]] bool NegativeMapOpen() const { return _negativeMapOpen; }
    void SetNegativeMapOpen(bool open) { _negativeMapOpen = open; }

    // Ignored during a flight, while the game is paused, while the fader covers the screen and
    // once the level is cleared.
    void Restart(RestartCause cause = RestartCause::Player);
    // The safe-ground assist's set-back, where a restart would go ahead and no map rotation is
    // under way; false leaves it to the restart.
    bool SetBackToSafeGround();
    // Records progress, holds the clear beat, then moves on.
    void Clear();
    void AddRestartableObject(IRestartable& target);
    void RemoveRestartableObject(IRestartable& target);
    void AddDataLoader(IStageDataLoader& loader);
    [[nodiscard]] static bool AlreadyWatchingCutscene(std::int32_t chapter);

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void UpdateStageDataContainer(std::function<void()> callback);
    void UpdateStageData();
    void LoadStage();
    void LoadBackground();
    void CheckComplete();
    engine::Routine ClearBeat();
    void MoveOnAfterClear();
    void GoToNextLevel();
    void GoToNextChapter();
    void SaveProgress();
    // A start that names no level of its chapter falls back to the chapter's first level.
    void MendStart();
    // The title, which opens stage select for a player who has seen the intro.
    static void LeaveForStageSelect();
    void FallBackToChapterOne();

    std::int32_t _startChapter = 0;
    std::int32_t _startStageLevel = 0;
    std::int32_t _chapter = 0;
    std::int32_t _stageLevel = 0;
    stage::StageDataCopy _stageDataCopy;
    std::shared_ptr<const StageEditor::StageDataContainer> _dataContainer;
    bool _isEditorScene = false;
    bool _faceLeftOnRestart = false;
    bool _levelUnavailable = false;
    bool _nowCleared = false;
    bool _clearAssisted = false;
    bool _negativeMapOpen = false;
    engine::Ref<engine::SceneObject> _folder;
    engine::Ref<engine::SceneObject> _negativeMapFolder;
    engine::Ref<engine::SceneObject> _deadPoint;
    engine::Ref<engine::SceneObject> _restartPoint;
    std::vector<IRestartable*> _restartableObjects;
    std::vector<IRestartable*> _restartSnapshot;
    std::vector<IStageDataLoader*> _dataLoaders;
    std::unique_ptr<MapDataLoader> _mapDataLoader;
    std::unique_ptr<PlayerDataLoader> _playerDataLoader;
    std::unique_ptr<CameraMagnetLoader> _magnetLoader;
    std::unique_ptr<ColorFilterLoader> _colorFilterLoader;
    std::unique_ptr<CutsceneLoader> _cutsceneLoader;
    std::string _currentBackgroundSceneName;
};

}  // namespace stage
