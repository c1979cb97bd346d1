#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/timeline/TimelinePlayer.h"

class BGMChanger;
class PlayerCharacter;

// A flag of the progress record and the value it is compared with or set to.
struct VariableValuePair {
    std::string var;
    bool targetValue = false;
};

// Wraps the timeline player on its object: plays it by itself (or only when progress flags hold
// given values), records that it was watched, silences or changes the music, hides the heroine
// while it plays and tells the cutscene manager, so her movement and the touch controls wait.
class Cutscene : public engine::Component {
public:
    bool playOnStart = false;
    bool useSaveDataCondition = false;
    std::vector<VariableValuePair> variables;
    bool saveDataAfterWatch = false;
    VariableValuePair saveTargetVar;
    bool hideOriginPlayer = false;
    bool stopBGM = false;
    bool ignoreOriginBGMChanger = false;
    engine::Ref<BGMChanger> bgm;

    void Play();
    void HidePlayer(bool setHide);
    void ReserveHidePlayer(PlayerCharacter& p);
    // The operations its timeline's cues call.
    void TempFlash();
    // False, after a logged error, for a flag the record does not hold.
    [[nodiscard]] bool GetSaveDataValue(const std::string& field) const;
    void StopBGM();
    void StopAmbience();

    // Jumps the timeline to its end: every cue still ahead fires in order.
    void Skip();
    [[nodiscard]] engine::TimelinePlayer* Director() const { return _director.Get(); }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    [[nodiscard]] std::optional<bool> FlagOf(const std::string& field) const;
    // Every pair holds; nothing when a flag is missing.
    [[nodiscard]] std::optional<bool> ConditionHolds() const;
    void RecordWatched() const;
    void SilenceMusic();

    engine::Ref<engine::TimelinePlayer> _director;
    engine::Ref<PlayerCharacter> _player;
};
