/*
 * Feeds hand-built TraceSample values to FormatTraceLine and parses the text back as JSON, so the
 * checks run on what a trace reader would receive. Full() supplies a sample with a heroine and a
 * stage; the tests then change or empty single parts of it. One key list serves both the filled
 * and the empty case, which holds the set of fields constant while values turn to null. The last
 * test covers the output string itself, which the caller owns and passes in again for the next
 * line.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "stage/TraceSample.h"

using namespace stage;

namespace {

// Every field a trace reader may count on, in every line.
constexpr const char* kKeys[] = {
    "step",     "frame",        "time",       "x",        "y",        "vx",        "vy",
    "ySpeed",   "internalSpeed", "grounded",  "faceLeft", "jumpCount", "nowJustJump", "nowJump",
    "inFly",    "onMovingBox",  "visible",  "nowInPlay",    "slowMotion", "slowLeft", "timeScale", "paused",   "keysTaken",
    "keysRequired", "exitLocked", "restartX", "restartY", "chapter",  "level",    "clears",
    "mapAngle", "nowDash",  "forcedDirection", "gravity", "airborneSpeed",
    "cameraRoll", "cameraOffsetX", "cameraOffsetY",
    "negativeOpen", "negativeAngle"};

// Fields left out here, such as grounded and paused, keep the defaults of TraceSample, and the
// first test relies on that when it expects grounded to be false.
TraceSample Full() {
    TraceSample s;
    s.step = 412;
    s.frame = 495;
    s.time = 8.24;
    s.nowInPlay = true;
    s.timeScale = 0.2f;
    s.clears = 1;
    s.mapAngle = -90;
    // emplace() fills the optional and returns a reference into it, so the heroine's fields can be
    // set in place. Without it the sample would count as having no heroine and her keys would be
    // written as null.
    TraceHeroine& h = s.heroine.emplace();
    h.x = 41.5f;
    h.y = -0.995f;
    h.vx = -12;
    h.vy = 9.7f;
    h.ySpeed = 9.7f;
    h.internalSpeed = 12;
    h.faceLeft = true;
    h.jumpCount = 2;
    h.nowJump = true;
    h.onMovingBox = true;
    h.visible = false;
    h.slowMotion = true;
    h.slowLeft = 1.25f;
    h.nowDash = true;
    h.forcedDirection = -1;
    h.gravity = 0;
    h.airborneSpeed = 12;
    TraceStage& st = s.stage.emplace();
    st.chapter = 1;
    st.level = 3;
    st.restartX = 60.5f;
    st.restartY = -1;
    st.keysTaken = 2;
    st.keysRequired = 3;
    st.exitLocked = true;
    s.cameraRoll = 180;
    s.cameraOffsetX = -2.5f;
    s.cameraOffsetY = 4;
    // Still writes into the stage emplaced above: the negative fields belong to the stage, while
    // the camera fields sit on the sample itself.
    st.negativeOpen = true;
    st.negativeAngle = -90;
    return s;
}

TEST(TraceLine, IsOneJsonObjectWithEveryFieldAndItsValue) {
    std::string line;
    FormatTraceLine(Full(), line);
    ASSERT_EQ(line.back(), '\n');
    // The first newline is also the last character, so no value or separator can have split the
    // record over two lines.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line";
    const auto json = nlohmann::json::parse(line);
    for (const char* key : kKeys) EXPECT_TRUE(json.contains(key)) << key;
    // Together with the loop above this proves the key sets are equal, as kKeys has no duplicates.
    // A field added to the formatter fails here until it is listed in kKeys.
    EXPECT_EQ(json.size(), std::size(kKeys));
    EXPECT_EQ(json["step"], 412);
    EXPECT_EQ(json["frame"], 495);
    EXPECT_DOUBLE_EQ(json["time"].get<double>(), 8.24);
    EXPECT_EQ(json["x"].get<float>(), 41.5f);
    // -0.995f has no exact binary form, so the float read back matches only if enough digits were
    // written; a value rounded to -0.99 would fail.
    EXPECT_EQ(json["y"].get<float>(), -0.995f) << "floats are written exactly";
    // The JSON library compares whole and floating numbers by value, so this holds whether the
    // text reads -12 or -12.0.
    EXPECT_EQ(json["vx"], -12);
    EXPECT_EQ(json["faceLeft"], true);
    EXPECT_EQ(json["grounded"], false);
    EXPECT_EQ(json["jumpCount"], 2);
    EXPECT_EQ(json["nowJump"], true);
    EXPECT_EQ(json["onMovingBox"], true);
    EXPECT_EQ(json["visible"], false);
    EXPECT_EQ(json["slowMotion"], true);
    EXPECT_EQ(json["slowLeft"].get<float>(), 1.25f);
    EXPECT_EQ(json["timeScale"].get<float>(), 0.2f);
    EXPECT_EQ(json["keysTaken"], 2);
    EXPECT_EQ(json["keysRequired"], 3);
    EXPECT_EQ(json["exitLocked"], true);
    EXPECT_EQ(json["restartX"].get<float>(), 60.5f);
    EXPECT_EQ(json["chapter"], 1);
    EXPECT_EQ(json["level"], 3);
    EXPECT_EQ(json["clears"], 1);
    EXPECT_EQ(json["mapAngle"].get<float>(), -90);
    EXPECT_EQ(json["nowDash"], true);
    EXPECT_EQ(json["forcedDirection"].get<float>(), -1);
    EXPECT_EQ(json["gravity"].get<float>(), 0);
    EXPECT_EQ(json["airborneSpeed"].get<float>(), 12);
    EXPECT_EQ(json["cameraRoll"], 180);
    EXPECT_EQ(json["cameraOffsetX"].get<float>(), -2.5f);
    EXPECT_EQ(json["cameraOffsetY"], 4);
    EXPECT_EQ(json["negativeOpen"], true);
    EXPECT_EQ(json["negativeAngle"].get<float>(), -90);
}

TEST(TraceLine, WhatDoesNotExistYetIsNullAndTheKeysStayTheSame) {
    TraceSample loading;  // no heroine, no stage manager
    loading.step = 1;
    TraceSample noExit = Full();
    // Empties single values inside a stage that does exist, unlike the loading sample, where the
    // whole stage is absent.
    noExit.stage->exitLocked.reset();
    noExit.stage->restartX.reset();
    noExit.stage->restartY.reset();
    noExit.heroine->x = std::numeric_limits<float>::quiet_NaN();

    std::string line;
    FormatTraceLine(loading, line);
    const auto empty = nlohmann::json::parse(line);
    for (const char* key : kKeys) EXPECT_TRUE(empty.contains(key)) << key;
    // Takes keys from the heroine, the stage and the camera, since each of these can be absent on
    // its own.
    for (const char* key : {"x", "vx", "grounded", "jumpCount", "inFly", "onMovingBox", "slowLeft", "keysTaken", "exitLocked",
                            "restartX", "chapter", "level", "nowDash", "gravity",
                            "cameraRoll", "cameraOffsetX", "cameraOffsetY",
                            "negativeOpen", "negativeAngle"}) {
        EXPECT_TRUE(empty[key].is_null()) << key;
    }
    // These two live on the sample, not on the heroine or stage, so they have real values even
    // while loading.
    EXPECT_EQ(empty["nowInPlay"], false);
    EXPECT_EQ(empty["clears"], 0);
    EXPECT_TRUE(empty["mapAngle"].is_null());

    // Reuses the string that still holds the loading line. The parse below would throw on two
    // objects in a row, so it also shows that the old text is replaced, not appended to.
    FormatTraceLine(noExit, line);
    const auto partial = nlohmann::json::parse(line);
    EXPECT_TRUE(partial["exitLocked"].is_null());
    EXPECT_TRUE(partial["restartY"].is_null());
    EXPECT_TRUE(partial["x"].is_null()) << "a value JSON cannot hold";
    // Its neighbours in the stage were emptied, but this value stays: null is decided field by
    // field.
    EXPECT_EQ(partial["keysTaken"], 2);
}

// Both samples format to the same length, since only the step differs and 412 and 413 have three
// digits each. The second line therefore fits in the existing buffer, and a changed address would
// mean the formatter had built or swapped in another string.
TEST(TraceLine, AReusedLineKeepsItsStorage) {
    std::string line;
    FormatTraceLine(Full(), line);
    const char* storage = line.data();
    TraceSample later = Full();
    later.step = 413;
    FormatTraceLine(later, line);
    EXPECT_EQ(line.data(), storage);
    // The unchanged address alone would also hold if nothing had been written, so the new step is
    // checked too.
    EXPECT_EQ(nlohmann::json::parse(line)["step"], 413);
}

}  // namespace
