#include "cutscene/Cutscene.h"

#include "core/GameManager.h"
#include "cutscene/CutsceneManager.h"
#include "effects/PostProcessingController.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerCharacter.h"
#include "sound/BGMChanger.h"
#include "sound/BGMPlayer.h"

void Cutscene::OnCreate() {
    Component::OnCreate();
    engine::TimelinePlayer* director = Object().Find<engine::TimelinePlayer>();
    if (!director) {
        engine::Log::Error("Cutscene \"" + Object().Name() + "\" has no timeline player on its object");
        return;
    }
    _director = engine::Ref<engine::TimelinePlayer>(director);
    const engine::Ref<Cutscene> self(this);
    if (hideOriginPlayer) {
        _player = engine::Ref<PlayerCharacter>(PlayerCharacter::Instance());
        director->OnPlayed.Add([self] { if (self) self->HidePlayer(true); });
        director->OnStopped.Add([self] { if (self) self->HidePlayer(false); });
    }
    director->SetPlaysOnCreate(false);  // only this component starts it
    director->OnPlayed.Add([self] {
        if (CutsceneManager* manager = CutsceneManager::Instance(); manager && self) {
            manager->SetCutscenePlaying(self.Get(), true);
        }
    });
    director->OnStopped.Add([self] {
        if (CutsceneManager* manager = CutsceneManager::Instance()) manager->SetCutscenePlaying(self.Get(), false);
    });
    // A flag the record lacks stops the condition there, leaving playOnStart as authored.
    if (useSaveDataCondition) {
        if (const std::optional<bool> holds = ConditionHolds()) playOnStart = *holds;
    }
}

void Cutscene::OnFirstFrame() {
    Component::OnFirstFrame();
    if (playOnStart) Play();
}

void Cutscene::Play() {
    engine::TimelinePlayer* director = _director.Get();
    if (!director) return;
    director->Play();
    RecordWatched();
    if (stopBGM) SilenceMusic();
    if (BGMChanger* changer = bgm.Get()) changer->Change();
    if (ignoreOriginBGMChanger) BGMChanger::SetIgnoreToBeChanged(true);
}

void Cutscene::RecordWatched() const {
    if (!saveDataAfterWatch) return;
    ::SaveData& record = GameManager::SaveData();
    record.boolVars[saveTargetVar.var] = saveTargetVar.targetValue;
    record.Save();  // on starting, so leaving half way still counts it as watched
}

void Cutscene::SilenceMusic() {
    BGMPlayer* player = BGMPlayer::Instance();
    const engine::SoundSource* music = player->AudioSource();
    if (music && music->IsPlaying()) {
        player->SetVolume(0, 2, false);
        return;
    }
    // Music still on its way (its clip loading) is faded out as soon as it starts.
    BGMPlayer::T_OnBGMPlayed().Add([] { BGMPlayer::Instance()->SetVolume(0, 2, false); });
}

void Cutscene::HidePlayer(bool setHide) {
    // She may have registered after this cutscene was created and before it plays.
    if (!_player) _player = engine::Ref<PlayerCharacter>(PlayerCharacter::Instance());
    if (PlayerCharacter* player = _player.Get()) {
        player->Object().Activate(!setHide);
        return;
    }
    if (!setHide) return;
    PlayerCharacter::OnInit().Add([self = engine::Ref<Cutscene>(this)](PlayerCharacter& p) {
        if (self) self->ReserveHidePlayer(p);
    });
}

void Cutscene::ReserveHidePlayer(PlayerCharacter& p) {
    // The initialisation event drops its subscribers once raised.
    _player = engine::Ref<PlayerCharacter>(p);
    p.Object().Deactivate();
}

void Cutscene::TempFlash() {
    // The short flash: bright and back in a quarter second of game time.
    if (PostProcessingController* effects = PostProcessingController::Instance()) {
        effects->Exposure(0.25f, 10, engine::Ease::QuadraticOut, false, true, {}, {});
    }
}

std::optional<bool> Cutscene::FlagOf(const std::string& field) const {
    const auto& flags = GameManager::SaveData().boolVars;
    const auto it = flags.find(field);
    if (it == flags.end()) {
        engine::Log::Error("Cutscene \"" + Object().Name() + "\": the progress record has no flag \"" + field + "\"");
        return std::nullopt;
    }
    return it->second;
}

bool Cutscene::GetSaveDataValue(const std::string& field) const { return FlagOf(field).value_or(false); }

std::optional<bool> Cutscene::ConditionHolds() const {
    for (const VariableValuePair& pair : variables) {
        const std::optional<bool> flag = FlagOf(pair.var);
        if (!flag) return std::nullopt;
        if (*flag != pair.targetValue) return false;
    }
    return true;
}

void Cutscene::StopBGM() { BGMPlayer::Instance()->Stop(); }

void Cutscene::StopAmbience() { BGMPlayer::Instance()->StopAmbience(); }

void Cutscene::Skip() {
    if (engine::TimelinePlayer* director = _director.Get(); director && director->IsPlaying()) {
        director->Evaluate(director->Duration());
    }
}
