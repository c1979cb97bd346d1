/*
 * Turns parsed JSON into level records, checking each field on the way. The two public readers run
 * their work inside Logged; below them each record reader expects an object, fills a default
 * record through Field and passes down the path of the value it is reading. A broken rule calls
 * Fail, whose FieldError passes through the nested readers up to Logged and becomes one logged
 * error and an empty result. Faults that can be mended are gathered as text in a Mends list
 * instead, and ReadStageData logs them once the level has been read.
 */
#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "stage/StageDataJson.h"

namespace stage {
namespace {

using nlohmann::json;

// Thrown inside this file only; the two public readers catch it and log.
struct FieldError {
    // The full path of the value at fault, such as data.objectDatas[2].tDatas[0].position.
    std::string field;
    // Finishes the sentence that the path begins, so it starts with a verb, as in "is missing".
    std::string problem;
};

// Because this never returns, a reader may use a value straight after its check.
[[noreturn]] void Fail(const std::string& field, std::string problem) { throw FieldError{field, std::move(problem)}; }

// An empty path gives the bare key, as for the container's top-level "chapter".
std::string Member(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}
std::string Element(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

// The message names the JSON type that was found, for example "must be a number, not string".
void Expect(bool holds, const json& value, const std::string& path, std::string_view wanted) {
    if (!holds) Fail(path, "must be " + std::string(wanted) + ", not " + std::string(value.type_name()));
}

float ReadFloat(const json& value, const std::string& path) {
    Expect(value.is_number(), value, path, "a number");
    // Read as a double first, since a value such as 1e39 fits a double but not a float, and
    // converting it unchecked would be undefined behaviour.
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) {
        Fail(path, "must be a finite number within the 32-bit float range");
    }
    return static_cast<float>(number);
}

std::int32_t ReadInt32(const json& value, const std::string& path) {
    // The parser keeps 3.0 as a floating-point number, so it fails here although its value is
    // whole.
    Expect(value.is_number_integer(), value, path, "a whole number");
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The parser stores non-negative integers as unsigned, and those are compared as unsigned:
    // 18446744073709551615 read as signed would turn into -1 and seem to fit. With the split,
    // 3000000000 fails against 2147483647, while negative numbers take the signed branch.
    const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                                                 : value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax;
    if (!fits) Fail(path, "must be a whole number within the 32-bit range");
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

bool ReadBool(const json& value, const std::string& path) {
    Expect(value.is_boolean(), value, path, "true or false");
    return value.get<bool>();
}

std::string ReadString(const json& value, const std::string& path) {
    Expect(value.is_string(), value, path, "a string");
    return value.get<std::string>();
}

engine::AssetReference ReadReference(const json& value, const std::string& path) {
    return engine::AssetReference{ReadString(value, path)};
}

template <std::size_t N>
std::array<float, N> ReadFloats(const json& value, const std::string& path) {
    Expect(value.is_array(), value, path, "a list of " + std::to_string(N) + " numbers");
    // The count must be settled before the loop, because indexing a const JSON array past its end
    // is undefined behaviour.
    if (value.size() != N) {
        Fail(path, "must hold " + std::to_string(N) + " numbers, not " + std::to_string(value.size()));
    }
    std::array<float, N> numbers{};
    for (std::size_t i = 0; i < N; ++i) numbers[i] = ReadFloat(value[i], Element(path, i));
    return numbers;
}

engine::Vector3 ReadVector3(const json& value, const std::string& path) {
    const auto [x, y, z] = ReadFloats<3>(value, path);
    return {x, y, z};
}

// A place or size in the world: physics cannot hold a body beyond the world bound.
template <std::size_t N>
std::array<float, N> ReadPlaceFloats(const json& value, const std::string& path) {
    const std::array<float, N> numbers = ReadFloats<N>(value, path);
    for (std::size_t i = 0; i < N; ++i) {
        // The bound itself is allowed: 100000 passes and 100000.5 fails. The axis index is added
        // to the path, so a bad y is reported as position[1].
        if (std::fabs(numbers[i]) > kWorldBound) {
            Fail(Element(path, i), "must lie within the world, from -100000 to 100000");
        }
    }
    return numbers;
}

engine::Vector3 ReadPlace(const json& value, const std::string& path) {
    const auto [x, y, z] = ReadPlaceFloats<3>(value, path);
    return {x, y, z};
}

engine::Vector2 ReadPlace2(const json& value, const std::string& path) {
    const auto [x, y] = ReadPlaceFloats<2>(value, path);
    return {x, y};
}

engine::Quaternion ReadQuaternion(const json& value, const std::string& path) {
    // Stored with w last, the order the writer uses. The four numbers are taken as they are,
    // without normalising.
    const auto [x, y, z, w] = ReadFloats<4>(value, path);
    return {x, y, z, w};
}

engine::Color ReadColor(const json& value, const std::string& path) {
    // Channels need only be finite floats; values above 1 are accepted and not clamped.
    const auto [r, g, b, a] = ReadFloats<4>(value, path);
    return {r, g, b, a};
}

// Reads `object[key]` into `target` when present; an absent field keeps the default.
template <class T, class Read>
void Field(const json& object, const std::string& path, std::string_view key, T& target, Read read) {
    // Only a missing key counts as absent. A key present with null goes to the reader and fails as
    // the wrong type. The object must already have passed ExpectObject.
    if (auto it = object.find(key); it != object.end()) target = read(*it, Member(path, key));
}

// For a field the record cannot do without; checked after the others, so that a field of the
// wrong type is named first.
void ExpectPresent(const json& object, const std::string& path, std::string_view key) {
    if (!object.contains(key)) Fail(Member(path, key), "is missing");
}

// Keeps the order of the file, and one bad element fails the whole list, since its error passes
// straight through the loop.
template <class T, class Read>
std::vector<T> ReadList(const json& value, const std::string& path, Read read) {
    Expect(value.is_array(), value, path, "a list");
    std::vector<T> list;
    list.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) list.push_back(read(value[i], Element(path, i)));
    return list;
}

// Wraps an element reader into a list reader with the (value, path) signature that Field calls, so
// lists and single values go through the same code.
template <class T, class Read>
auto ListOf(Read read) {
    return [read](const json& value, const std::string& path) { return ReadList<T>(value, path, read); };
}

void ExpectObject(const json& value, const std::string& path) { Expect(value.is_object(), value, path, "an object"); }

TransformData ReadTransformData(const json& value, const std::string& path) {
    ExpectObject(value, path);
    TransformData record;
    Field(value, path, "position", record.position, ReadPlace);
    Field(value, path, "rotation", record.rotation, ReadQuaternion);
    Field(value, path, "scale", record.scale, ReadPlace);
    return record;
}

OptionValue ReadOptionValue(const json& value, const std::string& path) {
    ExpectObject(value, path);
    OptionValue record;
    Field(value, path, "intOption", record.intOption, ReadInt32);
    Field(value, path, "floatOption1", record.floatOption1, ReadFloat);
    Field(value, path, "floatOption2", record.floatOption2, ReadFloat);
    // The option vectors are read as plain numbers, so unlike positions they may exceed the world
    // bound.
    Field(value, path, "vectorOption1", record.vectorOption1, ReadVector3);
    Field(value, path, "vectorOption2", record.vectorOption2, ReadVector3);
    Field(value, path, "boolOption", record.boolOption, ReadBool);
    return record;
}

// The map loader places each template from one record and configures placement i with option i.
ObjectData ReadObjectData(const json& value, const std::string& path) {
    ExpectObject(value, path);
    ObjectData record;
    Field(value, path, "template", record.objectTemplate, ReadReference);
    Field(value, path, "tDatas", record.tDatas, ListOf<TransformData>(ReadTransformData));
    Field(value, path, "optionValues", record.optionValues, ListOf<OptionValue>(ReadOptionValue));
    // Checked after both lists have been read, so a fault inside a placement or an option is
    // reported before a template that names nothing.
    if (!record.objectTemplate.IsValid()) Fail(Member(path, "template"), "must name an object template");
    return record;
}

PlayerData ReadPlayerData(const json& value, const std::string& path) {
    ExpectObject(value, path);
    PlayerData record;
    Field(value, path, "isFaceLeft", record.isFaceLeft, ReadBool);
    Field(value, path, "position", record.position, ReadPlace);
    ExpectPresent(value, path, "position");
    return record;
}

CameraMagnetData ReadCameraMagnetData(const json& value, const std::string& path) {
    ExpectObject(value, path);
    CameraMagnetData record;
    Field(value, path, "shape", record.shape, ReadInt32);
    Field(value, path, "size", record.size, ReadPlace);
    Field(value, path, "position", record.position, ReadPlace);
    Field(value, path, "offset", record.offset, ReadPlace);
    // Strength and range are not places, so only the float range limits them.
    Field(value, path, "strength", record.strength, ReadFloat);
    Field(value, path, "range", record.range, ReadFloat);
    return record;
}

ColorFilterData ReadColorFilterData(const json& value, const std::string& path) {
    ExpectObject(value, path);
    ColorFilterData record;
    Field(value, path, "color", record.color, ReadColor);
    Field(value, path, "tData", record.tData, ReadTransformData);
    Field(value, path, "sortingLayerID", record.sortingLayerID, ReadInt32);
    Field(value, path, "layerOrder", record.layerOrder, ReadInt32);
    return record;
}

// Faults the stage manager can play around: logged, and the level keeps what can be placed.
using Mends = std::vector<std::string>;

// Placements without options get the zero options.
void PadOptions(ObjectData& record, const std::string& path, Mends& mends) {
    // Surplus options are left alone here; only a shortage is a fault. With 3 placements and 1
    // option, two default options are added at the end, and placement 0 keeps the option it had.
    if (record.optionValues.size() >= record.tDatas.size()) return;
    mends.push_back(Member(path, "optionValues") + " of \"" + record.objectTemplate.id + "\" holds " +
                    std::to_string(record.optionValues.size()) + " entries for " +
                    std::to_string(record.tDatas.size()) + " placements; the others get zero options");
    record.optionValues.resize(record.tDatas.size());
}

// A template listed twice would get two pools under one key, and the level would never finish:
// the later record's placements join the first.
std::vector<ObjectData> JoinRepeatedTemplates(std::vector<ObjectData> objects, const std::string& path,
                                              Mends& mends) {
    std::vector<ObjectData> joined;
    // Maps a template id to its index in the joined list, not in the input. For templates A, B, A,
    // C the record of C sits at input index 3 but at joined index 2.
    std::map<std::string, std::size_t, std::less<>> firstUse;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        ObjectData& record = objects[i];
        // Done before any joining, so that each record has at least as many options as placements;
        // the iterator arithmetic below relies on this.
        PadOptions(record, Element(path, i), mends);
        // emplace leaves an existing entry as it is, so a third record of a template still joins
        // the first one. The id is copied into the map before the record is moved away.
        const auto [it, fresh] = firstUse.emplace(record.objectTemplate.id, joined.size());
        if (fresh) {
            joined.push_back(std::move(record));
            continue;
        }
        mends.push_back(Member(Element(path, i), "template") + " repeats \"" + it->first +
                        "\"; its placements join the first record of that template");
        ObjectData& first = joined[it->second];
        // Surplus options must go before appending, or they would shift the pairing. If the first
        // record has 2 placements and 3 options and the later one has 1 of each, cutting to 2 and
        // then appending puts the new option at index 2, beside its placement.
        first.optionValues.resize(first.tDatas.size());
        first.tDatas.insert(first.tDatas.end(), record.tDatas.begin(), record.tDatas.end());
        // Copies only as many options as the later record has placements, so both lists end at the
        // same length and a further repeat can join in the same way.
        first.optionValues.insert(first.optionValues.end(), record.optionValues.begin(),
                                  record.optionValues.begin() + static_cast<std::ptrdiff_t>(record.tDatas.size()));
    }
    return joined;
}

StageDataCopy ReadStageDataCopy(const json& value, const std::string& path, Mends& mends) {
    ExpectObject(value, path);
    StageDataCopy record;
    Field(value, path, "playerData", record.playerData, ReadPlayerData);
    Field(value, path, "objectDatas", record.objectDatas, ListOf<ObjectData>(ReadObjectData));
    Field(value, path, "cameraMagnetDatas", record.cameraMagnetDatas, ListOf<CameraMagnetData>(ReadCameraMagnetData));
    Field(value, path, "colorFilterDatas", record.colorFilterDatas, ListOf<ColorFilterData>(ReadColorFilterData));
    Field(value, path, "backgroundSceneName", record.backgroundSceneName, ReadString);
    Field(value, path, "cameraConfinerBound", record.cameraConfinerBound, ListOf<engine::Vector2>(ReadPlace2));
    // Counted after the list has been read, so a malformed corner is reported before an excess of
    // corners.
    if (record.cameraConfinerBound.size() > kMaxBoundCorners) {
        Fail(Member(path, "cameraConfinerBound"), "must hold at most " + std::to_string(kMaxBoundCorners) + " corners");
    }
    Field(value, path, "cutscene", record.cutscene, ReadReference);
    ExpectPresent(value, path, "playerData");  // a level without the heroine's start is no level
    // Comes last, when nothing is left that can fail, so a level that is refused logs its one
    // error and no mends.
    record.objectDatas = JoinRepeatedTemplates(std::move(record.objectDatas), Member(path, "objectDatas"), mends);
    return record;
}

// Gives a reference into the file's JSON, so the file must outlive its use. A file whose top level
// is not an object is reported under the name "the file".
const json& Required(const json& file, std::string_view key) {
    ExpectObject(file, "the file");
    auto it = file.find(key);
    if (it == file.end()) Fail(std::string(key), "is missing");
    return *it;
}

// Levels sit in their container's folder, so a name is one file name.
std::string ReadLevelName(const json& value, const std::string& path) {
    std::string name = ReadString(value, path);
    // Both kinds of slash are refused on every platform, so "Sub/Level1" fails and so does an
    // empty name.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos) {
        Fail(path, "must be the file name of a level asset in the container's folder");
    }
    return name;
}

// Runs the reader and turns a FieldError into a log line and nullopt. A level without a start
// gives: Level data "..." cannot be loaded: data.playerData.position is missing. Other exceptions
// are not caught here.
template <class Read>
auto Logged(std::string_view kind, std::string_view address, Read read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const FieldError& error) {
        engine::Log::Error(std::string(kind) + " \"" + std::string(address) + "\" cannot be loaded: " + error.field +
                           " " + error.problem);
        return std::nullopt;
    }
}

}  // namespace

std::optional<StageData> ReadStageData(const json& file, std::string_view address) {
    return Logged("Level data", address, [&] {
        Mends mends;
        StageData level;
        // The path starts as "data" to match the key in the file, so logged paths can be followed
        // from the top of the file.
        level.data = ReadStageDataCopy(Required(file, "data"), "data", mends);
        for (const std::string& mend : mends) {
            engine::Log::Error("Level data \"" + std::string(address) + "\" has a fault: " + mend);
        }
        return level;
    });
}

std::optional<StageDataContainerFile> ReadStageDataContainer(const json& file, std::string_view address) {
    return Logged("Level list", address, [&] {
        StageDataContainerFile container;
        // The list is required but may be empty; the chapter is optional and keeps its default of
        // 0.
        container.dataList = ReadList<std::string>(Required(file, "dataList"), "dataList", ReadLevelName);
        Field(file, "", "chapter", container.chapter, ReadInt32);
        return container;
    });
}

}  // namespace stage
