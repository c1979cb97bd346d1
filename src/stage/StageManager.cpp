/*
 * Drives a level from choice to clear as a chain of callbacks. OnCreate fetches the chapter's
 * list, UpdateStageData picks and copies one level, LoadStage hands the copy to the loaders, and
 * CheckComplete opens play once they all report completion. Clear then waits out a beat and
 * MoveOnAfterClear chooses the way on, which for a further level or chapter leads back into
 * UpdateStageData. The steps share _chapter, _stageLevel, _dataContainer and _stageDataCopy, so
 * the numbers must be set before the step that reads them. Callbacks run frames later, so many
 * hold a Ref to the manager and check it first.
 */
#include "stage/StageManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "pool/IRestartable.h"
#include "screens/Fader.h"
#include "screens/InGameUI.h"
#include "core/CachePool.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/UUtil.h"
#include "objects/MapRotator.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "player/MobileInputUI.h"
#include "player/PlayerCharacter.h"
#include "stage/BackgroundScenes.h"
#include "stage/CameraMagnetLoader.h"
#include "stage/ClearZoneKey.h"
#include "stage/ColorFilterLoader.h"
#include "stage/CutsceneLoader.h"
#include "stage/MapDataLoader.h"
#include "stage/PlayerDataLoader.h"
#include "stage/StageDataLoading.h"

namespace stage {
namespace {

constexpr std::int32_t kLastChapter = 4;
constexpr float kFadeSeconds = 1;
constexpr float kStartDelaySeconds = 2;

// Empty text counts as blank, since all_of holds over no characters. The unsigned char parameter
// matters: isspace is undefined for the negative values a plain char can hold.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Null when the reference yields no object, so callers of Folder, RestartPoint and the like must
// test the result.
engine::Transform* TransformOf(const engine::Ref<engine::SceneObject>& object) {
    engine::SceneObject* o = object.Get();
    return o ? &o->GetTransform() : nullptr;
}

// The fader is looked up when the wait ends, not when it starts, so one that has gone by then is
// simply skipped.
void FadeInAfterASecond() {
    UUtil::WaitTime(
        kFadeSeconds,
        [] {
            if (UI::Fader* fader = UI::Fader::Instance()) fader->In(kFadeSeconds);
        },
        false);
}

// The fader may be missing (a test scene); the step then runs at once.
void AfterCovering(std::function<void()> step) {
    if (UI::Fader* fader = UI::Fader::Instance()) {
        fader->Out(kFadeSeconds, std::move(step));
    } else {
        // Here the step has finished before AfterCovering returns; with a fader it runs later.
        // Callers must cope with both.
        step();
    }
}

}  // namespace

// Defined here rather than in the header because the unique_ptr members point to types the header
// only forward declares, and destroying them needs the full types.
StageManager::StageManager() = default;
StageManager::~StageManager() = default;

bool StageManager::IsLastStage() const {
    // Without a list the count is 0 and the test becomes _stageLevel >= -1, so level 0 counts as
    // the last. With 5 levels, index 4 is the last, and so is anything above it.
    const auto levels = _dataContainer ? static_cast<std::int32_t>(_dataContainer->dataList.size()) : 0;
    return _stageLevel >= levels - 1;
}

std::string StageManager::LevelLabel() const {
    std::string label = std::to_string(_chapter) + "-" + std::to_string(_stageLevel + 1);
    // A level started by name can have a number beyond the list, and its label then carries no
    // asset name: number 7 in a 5-level chapter 1 gives "1-8".
    if (_dataContainer && _stageLevel >= 0 && _stageLevel < static_cast<std::int32_t>(_dataContainer->dataList.size())) {
        label += " (" + _dataContainer->dataList[static_cast<std::size_t>(_stageLevel)].assetName + ")";
    }
    return label;
}

engine::Transform* StageManager::Folder() const { return TransformOf(_folder); }
engine::Transform* StageManager::NegativeMapFolder() const { return TransformOf(_negativeMapFolder); }
engine::Transform* StageManager::DeadPoint() const { return TransformOf(_deadPoint); }
engine::Transform* StageManager::RestartPoint() const { return TransformOf(_restartPoint); }

void StageManager::SetRestartPoint(engine::Transform* point) {
    // Null clears the point, and Restart then flies to the level's own player position.
    _restartPoint = point ? engine::Ref<engine::SceneObject>(point->Object()) : engine::Ref<engine::SceneObject>();
    // Compared with the loader's start point, so _playerDataLoader must exist, which holds from
    // OnCreate on.
    if (point != _playerDataLoader->RestartPoint()) OnSavePointRenewed.Raise();
}

void StageManager::OnCreate() {
    TempSingleton::OnCreate();  // the starter's OnInit handler sets the start here
    // A second manager stops here, before it creates folders or loads anything.
    if (Instance() != this) return;
    // In a scene of any other name SaveProgress writes nothing.
    _isEditorScene = engine::SceneManager::ActiveName() != CachePool::SceneName_InGame;
    if (!_folder) _folder = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("Map Object"));
    if (!_negativeMapFolder) {
        _negativeMapFolder = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("Negative Map"));
    }
    // Copied only after the base OnCreate, because the start values are filled in during that
    // call.
    _chapter = _startChapter;
    _stageLevel = _startStageLevel;
    // Emptied before the loaders are built, so that one adding itself during construction stays in
    // the list.
    _dataLoaders.clear();
    _mapDataLoader = std::make_unique<MapDataLoader>(*this);
    _playerDataLoader = std::make_unique<PlayerDataLoader>(*this);
    _magnetLoader = std::make_unique<CameraMagnetLoader>(*this);
    _colorFilterLoader = std::make_unique<ColorFilterLoader>(*this);
    _cutsceneLoader = std::make_unique<CutsceneLoader>(*this);
    UI::UIScene<MobileInputUI>::Load();
    UpdateStageDataContainer([this] { UpdateStageData(); });
}

void StageManager::OnDisable() {
    TempSingleton::OnDisable();
    PlayerCharacter::SetNowInPlay(false);
}

void StageManager::AddDataLoader(IStageDataLoader& loader) { _dataLoaders.push_back(&loader); }

// The callback runs only once a list has arrived. An early return, a chapter that cannot be played
// and a failed load all drop it, so nothing that must happen regardless belongs in it.
void StageManager::UpdateStageDataContainer(std::function<void()> callback) {
    if (_dataContainer && IsLastStage()) return;
    // A start nobody set is chapter 0 and ends up here as well.
    if (_chapter < 1 || _chapter > kLastChapter) {
        engine::Log::Error("The stage has no chapter " + std::to_string(_chapter) + " to play; starting chapter 1");
        FallBackToChapterOne();
    }
    std::string missing;
    // The level count is read only when the chapter has no container file, which lets a level file
    // played in the chapter's place pass. That failed read also fills the reason logged below.
    // Chapter 1 skips the test and goes straight to the load.
    if (_chapter > 1 && !engine::Assets::FileOf(ContainerAddress(_chapter)) && !ChapterLevelCount(_chapter, missing)) {
        // Not a fault: the game ships its chapters one by one.
        engine::Log::Info("Chapter " + std::to_string(_chapter) + " cannot be played yet (" + missing +
                          "); going to stage select");
        LeaveForStageSelect();
        return;
    }
    LoadStageDataContainer(_chapter, [this, self = engine::Ref<StageManager>(this), callback = std::move(callback)](
                                         std::shared_ptr<const StageEditor::StageDataContainer> container) {
        // The load ends on a later frame, when the manager may be gone; no member may be touched
        // before this test.
        if (!self) return;
        if (!container) {
            _levelUnavailable = true;
            // The failed list has been logged. Chapter 1 is the game's own first chapter; without
            // it there is nothing to fall back on and the level stays away.
            if (_chapter == 1) return;
            engine::Log::Info("Chapter " + std::to_string(_chapter) + " cannot be played; going to stage select");
            LeaveForStageSelect();
            return;
        }
        _dataContainer = std::move(container);
        if (callback) callback();
    });
}

void StageManager::LeaveForStageSelect() {
    // A scene change under way (entering this scene) would drop the request: ask once it is over.
    UUtil::Wait(1, [] { GameManager::LoadScene(std::string(CachePool::SceneName_Title), kFadeSeconds); });
}

void StageManager::FallBackToChapterOne() {
    _chapter = 1;
    _stageLevel = 0;
    _startChapter = _chapter;  // the title names the chapter actually played
}

// Needs a loaded list. With 5 levels, 0 to 4 stand as they are; 7 stands if some level is named
// "Level7"; -1, or 7 without such a name, becomes 0. An empty list also gives 0, which is why
// UpdateStageData tests for emptiness afterwards.
void StageManager::MendStart() {
    const auto& levels = _dataContainer->dataList;
    const auto count = static_cast<std::int32_t>(levels.size());
    if (_stageLevel >= 0 && _stageLevel < count) return;
    const std::string wanted = "Level" + std::to_string(_stageLevel);
    const bool named = std::any_of(levels.begin(), levels.end(),
                                   [&](const StageData& level) { return level.assetName == wanted; });
    if (_stageLevel > count && named) return;
    engine::Log::Error("Chapter " + std::to_string(_chapter) + " has no level " + std::to_string(_stageLevel) +
                       "; starting its first level");
    _stageLevel = 0;
}

void StageManager::UpdateStageData() {
    // The previous level's objects must leave the list before loading starts, or a restart would
    // still reach them.
    _restartableObjects.clear();
    _nowCleared = false;
    GameManager::StartAssistWatch();
    MendStart();
    const auto& levels = _dataContainer->dataList;
    if (levels.empty()) {
        engine::Log::Error("Chapter " + std::to_string(_chapter) + " lists no level to play");
        _levelUnavailable = true;
        return;
    }
    const StageData* level = nullptr;
    // A number beyond the list is a name rather than an index: 7 among 5 levels means the one
    // called "Level7", wherever it stands.
    if (static_cast<std::int32_t>(levels.size()) < _stageLevel) {
        const std::string wanted = "Level" + std::to_string(_stageLevel);
        const auto it = std::find_if(levels.begin(), levels.end(),
                                     [&](const StageData& l) { return l.assetName == wanted; });
        level = &*it;  // MendStart made sure it is there
    } else {
        level = &levels[static_cast<std::size_t>(_stageLevel)];
    }
    // The list is shared and const, so the level is played from a copy. LoadStage and
    // LoadBackground both read it, so it has to be filled first.
    _stageDataCopy = level->GetCopy();
    LoadStage();
    LoadBackground();
    // The title pops up once per stay in the scene, for the chapter the stay began with.
    if (!UI::InGameUI::Instance()) {
        UI::UIScene<UI::InGameUI>::Load([self = engine::Ref<StageManager>(this)](UI::InGameUI* ui) {
            if (self && ui) ui->PopUpTitle(self->_startChapter);
        });
    }
}

void StageManager::LoadStage() {
    if (engine::Transform* folder = Folder()) {
        // The parent moves before its children, so that its own move cannot shift them after they
        // are placed.
        folder->SetPosition({});
        for (engine::Transform* child : folder->Children()) child->SetPosition({});
    }
    for (IStageDataLoader* loader : _dataLoaders) {
        loader->Reset();
        // Each loader gets the same callback, and CheckComplete works out whether the others are
        // done too.
        loader->Load(_stageDataCopy, [this] { CheckComplete(); });
    }
}

void StageManager::LoadBackground() {
    const std::string& name = _stageDataCopy.backgroundSceneName;
    // Consecutive levels naming the same background keep the scene loaded, and a blank name keeps
    // whatever is there.
    if (name == _currentBackgroundSceneName || IsBlank(name)) return;
    if (!BackgroundScenes::Contains(name)) {
        engine::Log::Error("Level " + LevelLabel() + ": \"" + name +
                           "\" is not a background scene; the background stays as it is");
        return;
    }
    // Reached only with a known new name, so a wrong name never costs the level its present
    // background.
    if (!IsBlank(_currentBackgroundSceneName)) GameManager::UnLoadScene(_currentBackgroundSceneName);
    GameManager::AddScene(name);
    _currentBackgroundSceneName = name;
}

void StageManager::CheckComplete() {
    for (IStageDataLoader* loader : _dataLoaders) {
        // One unfinished loader is enough to wait; a later callback asks again.
        if (!loader->IsComplete()) return;
    }
    _faceLeftOnRestart = _stageDataCopy.playerData.isFaceLeft;
    // Emptied first, so a level without a start point does not inherit the last level's save
    // point.
    _restartPoint = engine::Ref<engine::SceneObject>();
    if (engine::Transform* start = _playerDataLoader->RestartPoint()) {
        _restartPoint = engine::Ref<engine::SceneObject>(start->Object());
    }
    OnStageLoadComplete.Raise();
    UUtil::WaitTime(kStartDelaySeconds, [] { PlayerCharacter::SetNowInPlay(true); }, false);
}

bool StageManager::SetBackToSafeGround() {
    // Stricter than Restart, which accepts a pause held by the rotation alone.
    if (_nowCleared || GameManager::NowPaused() || GameManager::NowSceneChanging() || MapRotator::RunUnderWay()) {
        return false;
    }
    if (const UI::Fader* fader = UI::Fader::Instance(); fader && fader->NowCovering()) return false;
    PlayerCharacter* character = PlayerCharacter::Instance();
    return character && character->SetBackToSafeGround();
}

void StageManager::Restart(RestartCause cause) {
    // Behind the pause panel or the cover the flight would start unseen; after the clear it
    // would fly her away from the exit she has reached.
    // A map rotation holds the game by one request of its own: a restart then goes ahead, and the
    // level turns back upright once that turn is done.
    const bool heldByRotation = MapRotator::RunUnderWay() && GameManager::PauseRequests() == 1;
    if (_nowCleared || (GameManager::NowPaused() && !heldByRotation) || GameManager::NowSceneChanging()) return;
    if (const UI::Fader* fader = UI::Fader::Instance(); fader && fader->NowCovering()) return;
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character || character->NowInFly()) return;
    if (!_deadPoint) {
        _deadPoint = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("DeadPoint", _magnetLoader->Folder()));
    }
    // Marks where she was when the restart began, so it must be set before Fly moves her.
    _deadPoint->GetTransform().SetPosition(character->Transform().Position());
    engine::Transform* restartPoint = RestartPoint();
    const engine::Vector3 target = restartPoint ? restartPoint->Position() : _stageDataCopy.playerData.position;
    // The target was read before the level turned back, so the flight is aimed again at wherever
    // the restart point then is.
    MapRotator::ResetRotate([this] {
        PlayerCharacter* flying = PlayerCharacter::Instance();
        engine::Transform* point = RestartPoint();
        if (flying && point) flying->SetFlyTargetPosition(point->Position());
    });
    character->Fly(target, _faceLeftOnRestart, 2);
    OnRestarted.Raise(cause);
    // An object may leave the list while restarting (a key put to sleep); walk a snapshot, kept
    // with its room so a restart allocates nothing.
    std::vector<IRestartable*>& targets = _restartSnapshot;
    targets.assign(_restartableObjects.begin(), _restartableObjects.end());
    for (IRestartable* object : targets) {
        // Compares pointers only, so an object that left the list during this walk is skipped
        // without being touched. One added meanwhile waits for the next restart.
        if (std::find(_restartableObjects.begin(), _restartableObjects.end(), object) != _restartableObjects.end()) {
            object->Restart();
        }
    }
}

void StageManager::AddRestartableObject(IRestartable& target) {
    // A duplicate entry would be restarted twice.
    if (std::find(_restartableObjects.begin(), _restartableObjects.end(), &target) == _restartableObjects.end()) {
        _restartableObjects.push_back(&target);
    }
}

void StageManager::RemoveRestartableObject(IRestartable& target) {
    std::erase(_restartableObjects, &target);
}

bool StageManager::AlreadyWatchingCutscene(std::int32_t chapter) {
    // Outside 1 to 4 the answer is true, so no cutscene is asked for; a flag absent from the save
    // reads as not watched.
    if (chapter < 1 || chapter > kLastChapter) return true;
    const auto& flags = GameManager::SaveData().boolVars;
    const auto it = flags.find("watchChapter" + std::to_string(chapter));
    return it != flags.end() && it->second;
}

void StageManager::SaveProgress() {
    if (_isEditorScene || !ClearsKeepProgress(_chapter)) return;
    ::SaveData& record = GameManager::SaveData();
    // Chapter and level form one number: chapter 2, index 3 gives 2003, which outranks any chapter
    // 1 level below index 1000. Replaying an earlier or equal level therefore leaves the record
    // alone.
    if (record.StageProcessCount() >= _stageLevel + _chapter * 1000) return;
    record.clearedChapter = _chapter;
    record.clearedStage = _stageLevel;
    // Clearing the last level of chapter 2 unlocks 3; chapter 4 has nothing after it and stays 4.
    record.unlockedChapter = IsLastStage() && _chapter < kLastChapter ? _chapter + 1 : _chapter;
    record.Save();
}

void StageManager::Clear() {
    ClearZoneKey::ClearKeyCount();
    PlayerCharacter::SetNowInPlay(false);
    SaveProgress();
    // Set before the event, so a restart requested by a handler is already ignored.
    _nowCleared = true;
    _clearAssisted = GameManager::AssistUsed();
    OnCleared.Raise();
    StartRoutine(ClearBeat());
}

// Resumes once a frame: begun at frame 1000, it moves on at frame 1045.
engine::Routine StageManager::ClearBeat() {
    // By the frame count, so that a clear inside a physics step or between frames waits alike.
    const long long end = engine::Time::FrameCount() + kClearBeatFrames;
    while (engine::Time::FrameCount() < end) co_await engine::NextFrame{};
    MoveOnAfterClear();
}

void StageManager::MoveOnAfterClear() {
    // Quitting from the pause screen during the beat has already begun to leave the scene.
    if (GameManager::NowSceneChanging()) return;
    // A further level or chapter stays in this scene behind the fader, while cutscenes and the
    // title go through a scene load.
    if (!IsLastStage()) {
        AfterCovering([self = engine::Ref<StageManager>(this)] {
            if (self) self->GoToNextLevel();
        });
    } else if (_chapter <= 3 && !AlreadyWatchingCutscene(_chapter)) {
        GameManager::LoadScene("Chapter" + std::to_string(_chapter) + " Cutscene", kFadeSeconds);
    } else if (_chapter <= 3) {
        AfterCovering([self = engine::Ref<StageManager>(this)] {
            if (self) self->GoToNextChapter();
        });
    } else {
        const auto& flags = GameManager::SaveData().boolVars;
        const auto outro = flags.find("watchOutro");
        const bool watchedOutro = outro != flags.end() && outro->second;
        GameManager::LoadScene(watchedOutro ? std::string(CachePool::SceneName_Title) : "Chapter4 Cutscene",
                               kFadeSeconds);
        FadeInAfterASecond();
    }
}

void StageManager::GoToNextLevel() {
    // A scene change begun under the same cover (quit from the pause screen) leaves the scene.
    if (GameManager::NowSceneChanging()) return;
    // The map folder is reused, so a turn left from the cleared level would tilt the next one.
    if (engine::Transform* folder = Folder()) folder->SetRotation(engine::Quaternion::Identity());
    ++_stageLevel;
    UpdateStageData();
    FadeInAfterASecond();
}

void StageManager::GoToNextChapter() {
    if (GameManager::NowSceneChanging()) return;
    if (engine::Transform* folder = Folder()) folder->SetRotation(engine::Quaternion::Identity());
    ++_chapter;
    _stageLevel = 0;
    // Dropped before the request: if the old list had a single level, index 0 would count as its
    // last and UpdateStageDataContainer would return without loading.
    _dataContainer.reset();
    UpdateStageDataContainer([this] { UpdateStageData(); });
    FadeInAfterASecond();
}

}  // namespace stage
