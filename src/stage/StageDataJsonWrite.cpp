/*
 * Turns level records into JSON with the keys and number order that the reader expects. Each
 * ToJson builds one object, calling Floats for vectors and colours and Each for lists of records,
 * up to the whole level under "data". Floats widen to doubles exactly, so the reader's narrowing
 * gives the same value back. A key changed here must change in the reader too, which would
 * otherwise take the renamed field as absent.
 */
#include "stage/StageDataJson.h"

namespace stage {
namespace {

using nlohmann::json;

json Floats(engine::Vector3 v) { return json::array({v.x, v.y, v.z}); }
json Floats(engine::Vector2 v) { return json::array({v.x, v.y}); }
json Floats(engine::Quaternion q) { return json::array({q.x, q.y, q.z, q.w}); }
json Floats(engine::Color c) { return json::array({c.r, c.g, c.b, c.a}); }

template <class T>
json Each(const std::vector<T>& records) {
    // Starts as an array because a default json value is null: an empty list must be written as
    // [], which the reader accepts, while null would fail its list check.
    json list = json::array();
    for (const T& record : records) list.push_back(ToJson(record));
    return list;
}

}  // namespace

json ToJson(const TransformData& record) {
    return {{"position", Floats(record.position)},
            {"rotation", Floats(record.rotation)},
            {"scale", Floats(record.scale)}};
}

json ToJson(const OptionValue& record) {
    return {{"intOption", record.intOption},         {"floatOption1", record.floatOption1},
            {"floatOption2", record.floatOption2},   {"vectorOption1", Floats(record.vectorOption1)},
            {"vectorOption2", Floats(record.vectorOption2)}, {"boolOption", record.boolOption}};
}

json ToJson(const ObjectData& record) {
    // A reference is stored as its id string alone, which is what ReadReference takes back.
    return {{"template", record.objectTemplate.id},
            {"tDatas", Each(record.tDatas)},
            {"optionValues", Each(record.optionValues)}};
}

json ToJson(const PlayerData& record) {
    return {{"isFaceLeft", record.isFaceLeft}, {"position", Floats(record.position)}};
}

json ToJson(const CameraMagnetData& record) {
    return {{"shape", record.shape},          {"size", Floats(record.size)},
            {"position", Floats(record.position)}, {"offset", Floats(record.offset)},
            {"strength", record.strength},    {"range", record.range}};
}

json ToJson(const ColorFilterData& record) {
    return {{"color", Floats(record.color)},
            {"tData", ToJson(record.tData)},
            {"sortingLayerID", record.sortingLayerID},
            {"layerOrder", record.layerOrder}};
}

json ToJson(const StageDataCopy& record) {
    // Corners have no ToJson of their own, so they are gathered here with Floats; as in Each, no
    // corners must give [] and not null.
    json bound = json::array();
    for (engine::Vector2 corner : record.cameraConfinerBound) bound.push_back(Floats(corner));
    return {{"playerData", ToJson(record.playerData)},
            {"objectDatas", Each(record.objectDatas)},
            {"cameraMagnetDatas", Each(record.cameraMagnetDatas)},
            {"colorFilterDatas", Each(record.colorFilterDatas)},
            {"backgroundSceneName", record.backgroundSceneName},
            {"cameraConfinerBound", bound},
            {"cutscene", record.cutscene.id}};
}

json ToJson(const StageData& record) { return {{"data", ToJson(record.data)}}; }

json ToJson(const StageEditor::StageDataContainer& record) {
    json names = json::array();
    // Only names go into the container's file; the contents of each level belong in that level's
    // own file.
    for (const StageData& level : record.dataList) names.push_back(level.assetName);
    return {{"chapter", record.chapter}, {"dataList", names}};
}

}  // namespace stage
