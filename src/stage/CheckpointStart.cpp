/*
 * Checks a requested start at a checkpoint against the level's data and brings it about once the
 * level has loaded. The request's numbers index the placements gathered from that data, and a
 * placement's position then leads to the live object standing there. StartLevelAt hooks this onto
 * the load event before it starts the level. Apply then repeats the check, uses up the keys,
 * lights the checkpoint and moves the character; if the check fails or an object is not there, it
 * logs why and leaves the normal start in place.
 */
#include "stage/CheckpointStart.h"

#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerCharacter.h"
#include "stage/ClearZoneKey.h"
#include "stage/SavePointTree.h"
#include "stage/StageManager.h"
#include "stage/StageStarter.h"

namespace stage {
namespace {

std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The object standing on `place`, where its placement put it at load; null when none does yet.
template <typename T, typename Objects>
T* NearestTo(const engine::Vector3& place, const Objects& objects) {
    T* nearest = nullptr;
    // A limit on the squared distance, so an object must stand within 0.01 units, with z ignored.
    // One that is 0.005 off in x gives 0.000025 and is found; one 0.02 off gives 0.0004 and is
    // not.
    float best = 1e-4f;
    for (T* object : objects) {
        if (!object) continue;
        const engine::Vector3 d = object->GetTransform().Position() - place;
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < best) {
            best = distance;
            nearest = object;
        }
    }
    return nearest;
}

void Apply(StageManager& manager, const CheckpointStart& start) {
    const StageDataCopy& level = manager.StageDataCopy();
    if (const std::string wrong = CheckCheckpointStart(start, level, manager.LevelLabel()); !wrong.empty()) {
        engine::Log::Error(wrong + "; the level starts at its start");
        return;
    }
    // The check has bounded the number, so with two checkpoints the index is 0 or 1. Zero would
    // pass the check too, but StartLevelAt sets up no handler for it.
    const Placement place = PlacementsOf(level, kCheckpointTemplate)[static_cast<std::size_t>(start.checkpoint - 1)];
    SavePointTree* tree = NearestTo<SavePointTree>(place.position, engine::SceneManager::FindAll<SavePointTree>());
    PlayerCharacter* character = PlayerCharacter::Instance();
    engine::SceneObject* revive = tree ? tree->revivePoint.Get() : nullptr;
    if (!revive || !character) {
        engine::Log::Error("Level " + manager.LevelLabel() + ": checkpoint " + std::to_string(start.checkpoint) +
                           " was not placed; the level starts at its start");
        return;
    }
    // Keys first: lighting the checkpoint keeps those already taken.
    const std::vector<Placement> keyPlaces = PlacementsOf(level, kKeyTemplate);
    // Copied out because Use erases the key from the active list, which must not change while it
    // is being walked. References that have gone empty become null here and are skipped by the
    // search.
    std::vector<ClearZoneKey*> keys;
    for (const auto& key : ClearZoneKey::ActiveKeys()) keys.push_back(key.Get());
    for (int number : start.keysTaken) {
        // A number listed twice finds the same key again, and Use returns at once for a key
        // already used.
        if (ClearZoneKey* key = NearestTo<ClearZoneKey>(keyPlaces[static_cast<std::size_t>(number - 1)].position, keys)) {
            key->Use();
            key->Object().Deactivate();
        }
    }
    if (!tree->IsUsed()) tree->Activate();
    // Set here as well: a repeated load complete puts the restart point back to the start.
    engine::Transform& point = revive->GetTransform();
    manager.SetRestartPoint(&point);
    manager.SetFaceLeftOnRestart(tree->startFaceLeft);
    character->SetIsFaceLeft(tree->startFaceLeft);
    // Through the body, as the level start places her.
    if (engine::RigidBody* body = character->Rigidbody()) {
        body->SetPosition(point.Position());
    } else {
        character->Transform().SetPosition(point.Position());
    }
}

}  // namespace

std::vector<Placement> PlacementsOf(const StageDataCopy& level, std::string_view templateId) {
    std::vector<Placement> found;
    for (const ObjectData& record : level.objectDatas) {
        if (record.objectTemplate.id != templateId) continue;
        for (std::size_t i = 0; i < record.tDatas.size(); ++i) {
            // A record may carry fewer options than placements; those beyond the end get a default
            // option, so the numbering still follows the placements.
            found.push_back({record.tDatas[i].position, i < record.optionValues.size() ? record.optionValues[i] : OptionValue{}});
        }
    }
    return found;
}

std::string CheckCheckpointStart(const CheckpointStart& start, const StageDataCopy& level, const std::string& label) {
    if (start.checkpoint == 0) return {};
    const std::size_t checkpoints = PlacementsOf(level, kCheckpointTemplate).size();
    // Numbers run from 1 to the count: with two checkpoints 1 and 2 pass, and 3 is reported with
    // "has 2 checkpoints".
    if (start.checkpoint < 0 || static_cast<std::size_t>(start.checkpoint) > checkpoints) {
        return "--from-checkpoint " + std::to_string(start.checkpoint) + ": " + label + " has " +
               Count(checkpoints, "checkpoint", "checkpoints");
    }
    const std::size_t keys = PlacementsOf(level, kKeyTemplate).size();
    for (int key : start.keysTaken) {
        if (key < 1 || static_cast<std::size_t>(key) > keys) {
            return "--keys-taken " + std::to_string(key) + ": " + label + " has " + Count(keys, "key", "keys");
        }
    }
    return {};
}

void StartLevelAt(int chapter, int level, const CheckpointStart& start) {
    if (start.checkpoint > 0) {
        // Added before the level is started, so that the handler is in place when a manager
        // initializes. The request is captured by value, since the load completes after the
        // caller's object may be gone.
        StageManager::OnInit().Add([chapter, level, start](StageManager& manager) {
            manager.OnStageLoadComplete.Add([&manager, chapter, level, start] {
                // The handler stays subscribed and hears other levels finish too, so it acts only
                // on the requested one, and not while the character is already in play.
                if (manager.Chapter() != chapter || manager.StageLevel() != level || PlayerCharacter::NowInPlay()) return;
                Apply(manager, start);
            });
        });
    }
    StageStarter::StartLevel(chapter, level);
}

}  // namespace stage
