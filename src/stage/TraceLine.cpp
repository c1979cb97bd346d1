/*
 * Turns one trace sample into one line of JSON. FormatTraceLine walks the sample in a fixed order
 * and hands each value to a small writer, which appends the key, the value and a comma to the
 * caller's string. Numbers are first formatted in a buffer inside the writer and then copied over.
 * Where a part of the sample is absent, the other branch writes nulls, so both branches have to
 * name the same keys in the same order.
 */
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <type_traits>

#include "stage/TraceSample.h"

namespace stage {
namespace {

// Appends `"key":value,` pieces; the last comma is taken back when the object closes.
class JsonLine {
public:
    // The string is held by reference, so it must outlive the writer.
    explicit JsonLine(std::string& line) : line_(line) {
        line_.clear();
        line_ += '{';
    }

    void Int(std::string_view key, long long value) {
        Key(key);
        Chars(std::to_chars(buffer_.data(), buffer_.data() + buffer_.size(), value));
    }
    void Float(std::string_view key, float value) {
        Key(key);
        // JSON has no literal for infinity or NaN, so a non-finite value goes out as null.
        if (!std::isfinite(value)) {
            line_ += "null,";
            return;
        }
#ifdef __EMSCRIPTEN__
        // The browser build's C++ library has no floating-point to_chars: the fewest digits
        // that read back as the same float.
        int written = 0;
        // Nine significant digits are enough to tell any two floats apart, so the last round reads
        // back exactly if no shorter one did. 0.1f already stops at one digit, as "0.1".
        for (int digits = 1; digits <= 9; ++digits) {
            written = std::snprintf(buffer_.data(), buffer_.size(), "%.*g", digits, static_cast<double>(value));
            if (std::strtof(buffer_.data(), nullptr) == value) break;
        }
        // Wraps the end of the printed text as a to_chars result, so both builds share the same
        // append step.
        Chars({buffer_.data() + written, std::errc()});
#else
        Chars(std::to_chars(buffer_.data(), buffer_.data() + buffer_.size(), value));
#endif
    }
    void Fixed(std::string_view key, double value, int decimals) {
        Key(key);
#ifdef __EMSCRIPTEN__
        const int written = std::snprintf(buffer_.data(), buffer_.size(), "%.*f", decimals, value);
        Chars({buffer_.data() + written, std::errc()});
#else
        Chars(std::to_chars(buffer_.data(), buffer_.data() + buffer_.size(), value, std::chars_format::fixed,
                            decimals));
#endif
    }
    // The branch is picked at compile time from T. Anything but bool and float goes to Int and
    // must convert to long long; a double would lose its fraction there.
    template <typename T>
    void Optional(std::string_view key, const std::optional<T>& value) {
        if (!value) {
            Null(key);
        } else if constexpr (std::is_same_v<T, bool>) {
            Bool(key, *value);
        } else if constexpr (std::is_same_v<T, float>) {
            Float(key, *value);
        } else {
            Int(key, *value);
        }
    }
    void Bool(std::string_view key, bool value) {
        Key(key);
        line_ += value ? "true," : "false,";
    }
    void Null(std::string_view key) {
        Key(key);
        line_ += "null,";
    }
    // Overwrites the last comma, so `{"step":1,` becomes `{"step":1}`. At least one pair must have
    // been written: on an empty object the brace would replace the opening one.
    void Close() {
        line_.back() = '}';
        line_ += '\n';
    }

private:
    // The key is copied without escaping, so it must hold no quote, backslash or control
    // character.
    void Key(std::string_view key) {
        line_ += '"';
        line_ += key;
        line_ += "\":";
    }
    // Copies from the buffer's start up to result.ptr; to_chars writes no terminating zero, so the
    // end pointer is what bounds the text.
    void Chars(std::to_chars_result result) {
        line_.append(buffer_.data(), result.ptr);
        line_ += ',';
    }

    std::string& line_;
    // Scratch space for one number; the next number overwrites it, so its text must be appended
    // first.
    std::array<char, 64> buffer_{};
};

}  // namespace

void FormatTraceLine(const TraceSample& s, std::string& line) {
    JsonLine json(line);
    json.Int("step", s.step);
    json.Int("frame", s.frame);
    // Always four decimals: 1.5 is written as 1.5000.
    json.Fixed("time", s.time, 4);

    // Stands in for the first heroine block below when she is absent; a field added to that block
    // needs its key here too.
    constexpr std::string_view kHeroineKeys[] = {"x",        "y",         "vx",          "vy",
                                                 "ySpeed",   "internalSpeed", "grounded", "faceLeft",
                                                 "jumpCount", "nowJustJump", "nowJump",  "inFly",
                                                 "onMovingBox", "visible"};
    constexpr std::string_view kStageKeys[] = {"keysTaken", "keysRequired", "exitLocked", "restartX",
                                               "restartY",  "chapter",      "level"};
    if (const auto& h = s.heroine) {
        json.Float("x", h->x);
        json.Float("y", h->y);
        json.Float("vx", h->vx);
        json.Float("vy", h->vy);
        json.Float("ySpeed", h->ySpeed);
        json.Float("internalSpeed", h->internalSpeed);
        json.Bool("grounded", h->grounded);
        json.Bool("faceLeft", h->faceLeft);
        json.Int("jumpCount", h->jumpCount);
        json.Bool("nowJustJump", h->nowJustJump);
        json.Bool("nowJump", h->nowJump);
        json.Bool("inFly", h->inFly);
        json.Bool("onMovingBox", h->onMovingBox);
        json.Bool("visible", h->visible);
    } else {
        for (std::string_view key : kHeroineKeys) json.Null(key);
    }
    json.Bool("nowInPlay", s.nowInPlay);
    // The heroine is tested again so that these two keys follow nowInPlay; merging the blocks
    // would change the order of the keys in the line.
    if (const auto& h = s.heroine) {
        json.Bool("slowMotion", h->slowMotion);
        json.Float("slowLeft", h->slowLeft);
    } else {
        json.Null("slowMotion");
        json.Null("slowLeft");
    }
    json.Float("timeScale", s.timeScale);
    json.Bool("paused", s.paused);

    if (const auto& st = s.stage) {
        // Even with a stage running these can be empty one by one, and each then writes its own
        // null.
        json.Optional("keysTaken", st->keysTaken);
        json.Optional("keysRequired", st->keysRequired);
        json.Optional("exitLocked", st->exitLocked);
        json.Optional("restartX", st->restartX);
        json.Optional("restartY", st->restartY);
        json.Int("chapter", st->chapter);
        json.Int("level", st->level);
    } else {
        for (std::string_view key : kStageKeys) json.Null(key);
    }
    json.Int("clears", s.clears);
    json.Optional("mapAngle", s.mapAngle);
    if (const auto& h = s.heroine) {
        json.Bool("nowDash", h->nowDash);
        json.Float("forcedDirection", h->forcedDirection);
        json.Float("gravity", h->gravity);
        json.Float("airborneSpeed", h->airborneSpeed);
    } else {
        constexpr std::string_view kAirToolKeys[] = {"nowDash", "forcedDirection", "gravity", "airborneSpeed"};
        for (std::string_view key : kAirToolKeys) json.Null(key);
    }
    json.Optional("cameraRoll", s.cameraRoll);
    json.Optional("cameraOffsetX", s.cameraOffsetX);
    json.Optional("cameraOffsetY", s.cameraOffsetY);
    if (const auto& st = s.stage) {
        json.Bool("negativeOpen", st->negativeOpen);
        json.Float("negativeAngle", st->negativeAngle);
    } else {
        json.Null("negativeOpen");
        json.Null("negativeAngle");
    }
    json.Close();
}

}  // namespace stage
