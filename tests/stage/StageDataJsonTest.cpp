/*
 * Checks the reading and writing of level files and chapter listings. Records go through ToJson to
 * text and back through ReadStageData or ReadStageDataContainer, and must return unchanged.
 * Handwritten texts then cover the other paths: absent fields take defaults, a faulty field
 * rejects the whole file with one error naming file and field, and short options or repeated
 * templates are logged but mended. The readers get parsed JSON plus an address, and report through
 * the log, so a LogCapture has to be open before the read whose messages are checked.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "stage/StageDataJson.h"

using namespace engine;
using namespace stage;
using nlohmann::json;

namespace {

// No file is opened under this address. It is handed to the readers, which quote it in their
// messages.
constexpr const char* kAddress = "StageDatas/Chapter2/Level3.asset";

// Derives distinct values from the seed: 1 gives position (1, -2, 0.1) and scale (1.5, 1, -0.25).
// The rotation has unit length, since four squares of 0.25 add up to 1, and its parts are exact in
// binary, unlike 0.1.
TransformData Placement(float seed) {
    return {{seed, -seed * 2, 0.1f}, Quaternion{0.5f, -0.5f, 0.5f, 0.5f}, {1.5f, seed, -0.25f}};
}

// Every field of every record off its default, with floats that print awkwardly.
StageData EveryFieldSet() {
    StageData level;
    StageDataCopy& d = level.data;
    d.playerData = {true, {-12.75f, 3.0e-7f, -0.0f}};
    // Placements and options match in number in each record, so the reader has nothing to mend and
    // the data can come back equal. The options sit at the edges of their types: both ends of int,
    // FLT_MAX, FLT_MIN, and 1e-38, which is below FLT_MIN and so denormal. The smallest int is
    // written as a subtraction because 2147483648 does not fit an int.
    d.objectDatas = {
        {AssetReference{"Objects/Key"},
         {Placement(1), Placement(1.0f / 3)},
         {{7, 0.1f, -2.5f, {1, 2, 3}, {-4, FLT_MAX, FLT_MIN}, true}, {-2147483647 - 1, 1e-38f, 3e38f, {}, {}, false}}},
        {AssetReference{"Objects/Negative Map Block"}, {Placement(-9)}, {{2147483647, 0, 0, {}, {}, true}}},
    };
    d.cameraMagnetDatas = {{1, {4, 2, 1}, {10, -3, 0}, {0, 1.5f, 0}, 0.75f, 12}, {0, {1, 1, 1}, {}, {}, 2, 3}};
    d.colorFilterDatas = {{{0.2f, 0.4f, 0.6f, 0.8f}, Placement(5), -3, 42}};
    d.backgroundSceneName = "Main Background";
    d.cameraConfinerBound = {{-10, -5}, {30.5f, -5}, {30.5f, 12.125f}};
    d.cutscene = AssetReference{"Cutscenes/Chapter2 Opening"};
    return level;
}

// Parsing throws on malformed JSON, so the texts here must be well formed; their faults lie in the
// content.
std::optional<StageData> ReadText(const std::string& text) { return ReadStageData(json::parse(text), kAddress); }

TEST(StageDataJson, EveryRecordSurvivesWritingAndReadingBack) {
    const StageData level = EveryFieldSet();
    const std::string text = ToJson(level).dump(2);
    LogCapture capture;
    const auto read = ReadText(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->data, level.data) << text;
    // Needs its own check because -0.0f == 0.0f holds, so the comparison above would accept a lost
    // sign.
    EXPECT_TRUE(std::signbit(read->data.playerData.position.z)) << "negative zero is kept";
    // Comparing text catches differences that float equality hides.
    EXPECT_EQ(ToJson(*read).dump(2), text) << "writing again gives the same file";
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);

    // In memory a chapter holds whole levels, but its file lists just their names, so what is read
    // back is a StageDataContainerFile and not the same type.
    StageEditor::StageDataContainer chapter{2, {}};
    for (const char* name : {"Level0", "Level1", "Bonus"}) chapter.dataList.push_back(StageData{name, {}});
    const auto listing = ReadStageDataContainer(json::parse(ToJson(chapter).dump()), kAddress);
    ASSERT_TRUE(listing.has_value());
    EXPECT_EQ(*listing, (StageDataContainerFile{2, {"Level0", "Level1", "Bonus"}}));
}

TEST(StageDataJson, AbsentFieldsKeepTheirDefaults) {
    const auto start = ReadText(R"({"data": {"playerData": {"position": [0, 0, 0]}}})");
    ASSERT_TRUE(start.has_value()) << "the start is all a level needs";
    // The position given is zero, the same as the default, so the whole record can be compared
    // with an untouched one.
    EXPECT_EQ(start->data, StageDataCopy{});

    // The key has one placement but two option values. The surplus value is kept as read here,
    // since the record is not joined with another.
    const auto sparse = ReadText(R"({"data": {"playerData": {"position": [1, 2, 0]},
        "objectDatas": [{"template": "Objects/Key", "tDatas": [{}], "optionValues": [{}, {"intOption": 4}]}],
        "cameraMagnetDatas": [{"range": 3}],
        "colorFilterDatas": [{"tData": {"position": [1, 2, 3]}}]}})");
    ASSERT_TRUE(sparse.has_value());
    const ObjectData& key = sparse->data.objectDatas.at(0);
    EXPECT_EQ(key.tDatas, (std::vector<TransformData>{{Vector3{}, Quaternion::Identity(), Vector3{}}}))
        << "zero position and scale; a rotation's default is none";
    EXPECT_EQ(key.optionValues.at(0), OptionValue{});
    EXPECT_EQ(key.optionValues.at(1).intOption, 4);
    EXPECT_EQ(sparse->data.cameraMagnetDatas.at(0), (CameraMagnetData{0, {}, {}, {}, 0, 3}));
    const ColorFilterData& filter = sparse->data.colorFilterDatas.at(0);
    EXPECT_EQ(filter.color, Color::Clear());
    EXPECT_EQ(filter.tData.position, (Vector3{1, 2, 3}));
    EXPECT_EQ(filter.sortingLayerID, 0);

    const auto listing = ReadStageDataContainer(json::parse(R"({"dataList": []})"), kAddress);
    ASSERT_TRUE(listing.has_value());
    // A listing may leave out its chapter, which then reads as 0, and its list may be empty.
    // Leaving out the list itself is refused, as the first row of kBadContainers shows.
    EXPECT_EQ(listing->chapter, 0);
}

// One text that must be refused, with the field path expected in the log and a fragment of the
// reason given there.
struct BadFile {
    const char* text;
    const char* field;  // as the log names it
    const char* problem;
};

// A circle of 257 corners.
const std::string kTooManyCorners = [] {
    std::string corners;
    // 257 is one corner over the limit. The circle's radius of 10 keeps each corner well within
    // the world, so that the number of corners is the fault that gets named.
    for (int i = 0; i < 257; ++i) {
        // Steps by 1/257 of a full turn: i = 0 gives (10, 0), and the last i is 256, so the first
        // corner is not repeated.
        const double a = 6.283185307179586 * i / 257;
        corners += (i ? "," : "") + ("[" + std::to_string(10 * std::cos(a)) + "," + std::to_string(10 * std::sin(a)) + "]");
    }
    return R"({"data": {"cameraConfinerBound": [)" + corners + "]}}";
}();

// Many rows lack playerData too, yet the one logged error must name the row's own field. 1e39 fits
// the double that JSON parsing yields but exceeds the largest float, about 3.4e38, so it must be
// refused and not turned into infinity. Likewise 2147483648 is one past the largest 32-bit int.
// The row with too many corners stores a pointer into kTooManyCorners, which therefore has to be
// defined above this table: globals in one source file are initialised in order of definition.
const BadFile kBadLevels[] = {
    {R"({"data": {}})", "data.playerData", "is missing"},
    {R"({"data": {"cutscene": "", "playerData": {"isFaceLeft": true}}})", "data.playerData.position", "is missing"},
    {R"({"data": {"playerData": {"position": null}}})", "data.playerData.position", "a list"},
    {R"({"data": {"playerData": {"isFaceLeft": 1}}})", "data.playerData.isFaceLeft", "true or false"},
    {R"({"data": {"playerData": {"position": ["Infinity", 0, 0]}}})", "data.playerData.position[0]", "a number"},
    {R"({"data": {"playerData": {"position": [0, 0]}}})", "data.playerData.position", "3 numbers"},
    {R"({"data": {"cameraMagnetDatas": [{}, {"strength": "NaN"}]}})", "data.cameraMagnetDatas[1].strength",
     "a number"},
    {R"({"data": {"cameraMagnetDatas": [{"range": 1e39}]}})", "data.cameraMagnetDatas[0].range", "finite"},
    {R"({"data": {"cameraMagnetDatas": [{"range": -1e300}]}})", "data.cameraMagnetDatas[0].range", "finite"},
    {R"({"data": {"cameraMagnetDatas": [{"shape": 1.5}]}})", "data.cameraMagnetDatas[0].shape", "whole number"},
    {R"({"data": {"cameraMagnetDatas": [{"shape": "1"}]}})", "data.cameraMagnetDatas[0].shape", "whole number"},
    {R"({"data": {"colorFilterDatas": [{"layerOrder": 2147483648}]}})", "data.colorFilterDatas[0].layerOrder",
     "32-bit range"},
    {R"({"data": {"colorFilterDatas": [{"sortingLayerID": -2147483649}]}})",
     "data.colorFilterDatas[0].sortingLayerID", "32-bit range"},
    {R"({"data": {"colorFilterDatas": [{"color": {"r": 1}}]}})", "data.colorFilterDatas[0].color", "a list"},
    {R"({"data": {"colorFilterDatas": [{"tData": {"rotation": [0, 0, 1]}}]}})",
     "data.colorFilterDatas[0].tData.rotation", "4 numbers"},
    {R"({"data": {"objectDatas": {}}})", "data.objectDatas", "a list"},
    {R"({"data": {"objectDatas": [{"template": "A", "tDatas": [3], "optionValues": [{}]}]}})",
     "data.objectDatas[0].tDatas[0]", "an object"},
    {R"({"data": {"objectDatas": [{"template": "A", "tDatas": [{}], "optionValues": [{"vectorOption2": [1, null, 3]}]}]}})",
     "data.objectDatas[0].optionValues[0].vectorOption2[1]", "a number"},
    {R"({"data": {"objectDatas": [{"template": 12}]}})", "data.objectDatas[0].template", "a string"},
    {R"({"data": {"objectDatas": [{"tDatas": []}]}})", "data.objectDatas[0].template", "object template"},
    {R"({"data": {"backgroundSceneName": false}})", "data.backgroundSceneName", "a string"},
    {R"({"data": {"cameraConfinerBound": [[0, 0], [1, 2, 3]]}})", "data.cameraConfinerBound[1]", "2 numbers"},
    {R"({"data": {"cutscene": null}})", "data.cutscene", "a string"},
    {R"({"data": {"playerData": {"position": [0, -1e7, 0]}}})", "data.playerData.position[1]", "within the world"},
    {R"({"data": {"objectDatas": [{"template": "A", "tDatas": [{"scale": [1, 1, 200001]}]}]}})",
     "data.objectDatas[0].tDatas[0].scale[2]", "within the world"},
    {R"({"data": {"cameraMagnetDatas": [{"offset": [100000.5, 0, 0]}]}})", "data.cameraMagnetDatas[0].offset[0]",
     "within the world"},
    {R"({"data": {"cameraConfinerBound": [[0, 0], [3e5, 2]]}})", "data.cameraConfinerBound[1][0]", "within the world"},
    {kTooManyCorners.c_str(), "data.cameraConfinerBound", "at most 256 corners"},
    {R"({"data": 3})", "data", "an object"},
    {R"({"level": {}})", "data", "missing"},
    {R"([{"data": {}}])", "the file", "an object"},
};

// Besides wrong types, a name in the list is refused when it is empty or climbs out of the
// container's folder with "..".
const BadFile kBadContainers[] = {
    {R"({"chapter": 1})", "dataList", "missing"},
    {R"({"chapter": 1, "dataList": "Level0"})", "dataList", "a list"},
    {R"({"chapter": "1", "dataList": []})", "chapter", "whole number"},
    {R"({"dataList": ["Level0", 1]})", "dataList[1]", "a string"},
    {R"({"dataList": ["Level0", ""]})", "dataList[1]", "container's folder"},
    {R"({"dataList": ["../Chapter2/Level0"]})", "dataList[0]", "container's folder"},
};

// Reads one faulty text with the reader for its kind, and expects no value and exactly one error
// that holds the address, the field and the reason.
void ExpectRejected(const BadFile& bad, bool isContainer) {
    SCOPED_TRACE(bad.text);
    LogCapture capture;
    const json file = json::parse(bad.text);
    const bool read = isContainer ? ReadStageDataContainer(file, kAddress).has_value()
                                  : ReadStageData(file, kAddress).has_value();
    EXPECT_FALSE(read);
    // Fatal on a mismatch, because back() below needs an entry to exist.
    ASSERT_EQ(capture.Count(LogLevel::Error), 1);
    const std::string& line = capture.Entries().back().text;
    EXPECT_NE(line.find(kAddress), std::string::npos) << line;
    // The space after the field makes the path match to its end. Without it, a message about
    // data.playerData.position would also satisfy a row expecting data.playerData.
    EXPECT_NE(line.find(std::string(bad.field) + " "), std::string::npos) << line;
    EXPECT_NE(line.find(bad.problem), std::string::npos) << line;
}

TEST(StageDataJson, AFaultyFieldFailsTheWholeAssetNamingFileAndField) {
    for (const BadFile& bad : kBadLevels) ExpectRejected(bad, false);
    for (const BadFile& bad : kBadContainers) ExpectRejected(bad, true);
}

// The level stays playable: the stage manager places what the records hold.
TEST(StageDataJson, ShortOptionsAndRepeatedTemplatesAreLoggedAndMended) {
    // Three records share the template Key. The first has 2 placements and 1 option, so a default
    // is added: 7, 0. The next has 2 placements and 3 options, so the surplus 10 is dropped: 8, 9.
    // The last has 1 placement and no options: 0. Fitting each record's options to its placements
    // before joining keeps the two lists in step, so placement 3 still goes with option 8.
    LogCapture capture;
    const auto read = ReadText(R"({"data": {"playerData": {"position": [0, 0, 0]}, "objectDatas": [
        {"template": "Key", "tDatas": [{"position": [1, 0, 0]}, {"position": [2, 0, 0]}],
         "optionValues": [{"intOption": 7}]},
        {"template": "Exit", "tDatas": [{}], "optionValues": [{}]},
        {"template": "Key", "tDatas": [{"position": [3, 0, 0]}, {"position": [4, 0, 0]}],
         "optionValues": [{"intOption": 8}, {"intOption": 9}, {"intOption": 10}]},
        {"template": "Key", "tDatas": [{"position": [5, 0, 0]}]}]}})");
    ASSERT_TRUE(read.has_value());
    const auto& objects = read->data.objectDatas;
    // The Key records are joined where the first of them stood, so Key comes first and Exit
    // second.
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[1].objectTemplate.id, "Exit");
    const ObjectData& key = objects[0];
    std::vector<float> xs;
    std::vector<std::int32_t> options;
    for (const TransformData& placement : key.tDatas) xs.push_back(placement.position.x);
    for (const OptionValue& option : key.optionValues) options.push_back(option.intOption);
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(options, (std::vector<std::int32_t>{7, 0, 8, 9, 0})) << "each placement keeps its own options";

    // Two errors for short options, in records 0 and 3, and two for repeats, in records 2 and 3.
    // Dropping the surplus option of record 2 logs nothing.
    EXPECT_EQ(capture.Count(LogLevel::Error), 4);
    for (const char* fault : {"data.objectDatas[0].optionValues of \"Key\" holds 1 entries for 2 placements",
                              "data.objectDatas[2].template repeats \"Key\"",
                              "data.objectDatas[3].optionValues of \"Key\" holds 0 entries for 1 placements",
                              "data.objectDatas[3].template repeats \"Key\""}) {
        // The indices are those of the records in the file, not of the joined list, so a message
        // leads to the right place in the text.
        EXPECT_TRUE(capture.Contains(LogLevel::Error, std::string(kAddress) + "\" has a fault: " + fault)) << fault;
    }
}

TEST(StageDataJson, NumbersThatTextCannotHoldAreRejectedToo) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The value is changed in the JSON object itself and read without going through text. JSON has
    // no notation for NaN, and dump would write it as null, which would test a different fault.
    json level = ToJson(EveryFieldSet());
    level["data"]["objectDatas"][1]["optionValues"][0]["floatOption2"] = nan;
    LogCapture capture;
    EXPECT_FALSE(ReadStageData(level, kAddress).has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "data.objectDatas[1].optionValues[0].floatOption2 must be a finite"));
}

}  // namespace
