/*
 * Turns the argument list into launch options, or into one message saying what is wrong with it. A
 * single pass reads each option and its value, using small parsers that return nothing on
 * malformed text, and stops at the first error. Only when the whole list has been read are the
 * options checked against each other, so their order on the command line does not matter. Files,
 * scenes and level numbers are not looked up here, only stored.
 */
#include "platform/app/CommandLine.h"

#include <cctype>
#include <algorithm>
#include <charconv>
#include <string_view>

namespace engine {
namespace {

// The whole of `text` as a number above zero.
template <typename Number>
std::optional<Number> PositiveNumber(std::string_view text) {
    // Starts at zero, but a failed conversion is told by the error code, not by this value.
    Number n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Each test catches a different fault: the error code catches empty text, a leading space or
    // plus sign, and numbers too large for the type; the end pointer catches leftovers, as in
    // "12x"; the last refuses 0 and negatives, which from_chars itself accepts for signed types.
    if (ec != std::errc() || end != text.data() + text.size() || n <= 0) return std::nullopt;
    return n;
}

// "C-L", two positive whole numbers.
std::optional<LevelNumber> ParseLevelNumber(std::string_view text) {
    // Splits at the first dash, so "1-2-3" leaves "2-3" as the level and is refused, as is "-1-2",
    // whose chapter is empty.
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto chapter = PositiveNumber<int>(text.substr(0, dash));
    const auto level = PositiveNumber<int>(text.substr(dash + 1));
    if (!chapter || !level) return std::nullopt;
    return LevelNumber{*chapter, *level};
}

// "WxH", two whole numbers within the sides a window may have.
std::optional<PixelSize> ParsePixelSize(std::string_view text) {
    // Only a small x separates the sides; "720X1600" is refused.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = PositiveNumber<int>(text.substr(0, x));
    const auto height = PositiveNumber<int>(text.substr(x + 1));
    // Takes the optional itself, so an unreadable side and one out of range fail alike. Both
    // limits are allowed: 320 passes and 319 does not.
    const auto fits = [](std::optional<int> side) {
        return side && *side >= PixelSize::kMinSide && *side <= PixelSize::kMaxSide;
    };
    if (!fits(width) || !fits(height)) return std::nullopt;
    return PixelSize{*width, *height};
}

// The picture is always PNG, so a path promising another format is a mistake.
bool NamesAPng(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // Lower-casing lets "shot.PNG" pass. The cast to unsigned char is needed because tolower is
    // undefined for negative values other than EOF, which a plain char can hold for bytes outside
    // ASCII.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png";
}

// Returns the message for the first rule broken, or an empty string when the options fit together.
// Because only one message is given, the order of the tests decides which is seen: "--screenshot
// a.jpg" without --frames is told about the format first. A new option that depends on another
// belongs here, not in the reading loop, where the other may not have been read yet.
std::string CombinationError(const LaunchOptions& o) {
    if (o.screenshot && !NamesAPng(*o.screenshot)) {
        return "--screenshot writes a PNG picture: give a path ending in .png, not \"" + o.screenshot->string() + "\"";
    }
    if (o.screenshot && !o.frames) return "--screenshot needs --frames N";
    if (o.input && o.inputFile) return "give --input or --input-file, not both";
    if (o.level && o.levelFile) return "give --level or --level-file, not both";
    if (o.scene && (o.level || o.levelFile)) return "give --scene or a level to start, not both";
    if (o.maxFrames && !o.untilClear) return "--max-frames only limits --until-clear";
    if (o.fromCheckpoint && !o.level && !o.levelFile) return "--from-checkpoint needs --level or --level-file";
    // Needing a checkpoint also means needing a level, since the test above has already refused a
    // checkpoint without one.
    if (!o.keysTaken.empty() && !o.fromCheckpoint) {
        return "--keys-taken needs --from-checkpoint N: only a lit checkpoint keeps keys taken";
    }
    if (o.frames && o.untilClear) {
        return "--until-clear runs until the level is cleared: limit it with --max-frames N, not --frames";
    }
    return {};
}

// "speed=70", "air-jump" or both joined by a comma: the assists a run can be given.
bool ParseAssists(const std::string& text, LaunchOptions& o) {
    // Writes each assist into the options as soon as it is read, so on failure the earlier ones
    // stay set; the caller must treat the result as an error. A repeated speed replaces the one
    // before.
    constexpr std::string_view kSpeed = "speed=";
    std::size_t start = 0;
    // The end position itself is still visited, so empty text and a trailing comma each yield an
    // empty item, which is refused. For "air-jump" (8 characters) start becomes 9 and the loop
    // ends; for "air-jump," start is 9, equal to the size, and one more, empty item is read.
    while (start <= text.size()) {
        // Without a further comma find returns npos, which min cuts down to the text's end.
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, end - start);
        if (item == "air-jump") {
            o.assistAirJump = true;
        } else if (item.rfind(kSpeed, 0) == 0) {
            const auto percent = PositiveNumber<int>(item.substr(kSpeed.size()));
            // Leaves the six steps 50, 60, 70, 80, 90 and 100: "speed=75" fails on the remainder
            // and "speed=40" on the lower limit.
            if (!percent || *percent < 50 || *percent > 100 || *percent % 10 != 0) return false;
            o.assistSpeed = percent;
        } else {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// "1,3": key numbers from 1, each once, kept ascending.
std::optional<std::vector<int>> ParseKeyList(const std::string& text) {
    std::vector<int> keys;
    std::size_t start = 0;
    // The same walk as in ParseAssists, so an empty list, "1,,3" and "1," are refused because
    // PositiveNumber rejects the empty item.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const auto key = PositiveNumber<int>(std::string_view(text).substr(start, end - start));
        // A repeated key refuses the whole list instead of being dropped. The search is linear
        // because the keys are sorted only at the end.
        if (!key || std::find(keys.begin(), keys.end(), *key) != keys.end()) return std::nullopt;
        keys.push_back(*key);
        start = end + 1;
    }
    // "3,1" comes out as 1, 3.
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

// Expects the arguments without the program's name, since every element is read as an option. On
// an error the options hold whatever was read before it, so callers should look at the error
// first. Giving an option twice is allowed, and the later value replaces the earlier one.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    LaunchOptions& o = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // Takes the next argument as the current option's value and moves the index onto it, so
        // the loop's own step then passes it by. The value is not examined: "--trace -" works, but
        // "--save-dir --mute" takes "--mute" as the directory and leaves the sound on. When
        // nothing follows, it sets the error, and the caller has only to leave the loop.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) {
                parsed.error = arg + " needs a value";
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // Reading goes on after this, so a later mistake is still reported alongside the
            // request for help.
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--mute") {
            o.mute = true;
        } else if (arg == "--touch") {
            o.touch = true;
        } else if (arg == "--size") {
            const auto text = value();
            // With no switch around it, this break leaves the argument loop itself, as do the
            // others below.
            if (!text) break;
            o.size = ParsePixelSize(*text);
            if (!o.size) {
                parsed.error = "--size needs WIDTHxHEIGHT in pixels, each from " + std::to_string(PixelSize::kMinSide) +
                               " to " + std::to_string(PixelSize::kMaxSide) + " (720x1600), not \"" + *text + "\"";
                break;
            }
        } else if (arg == "--frames") {
            const auto text = value();
            if (!text) break;
            // Read as long long, so a frame count beyond the range of int is still accepted.
            o.frames = PositiveNumber<long long>(*text);
            if (!o.frames) {
                parsed.error = "--frames needs a positive whole number, not \"" + *text + "\"";
                break;
            }
        } else if (arg == "--save-dir") {
            const auto text = value();
            if (!text) break;
            o.saveDir = *text;
        } else if (arg == "--assets") {
            const auto text = value();
            if (!text) break;
            o.assetsDir = *text;
        } else if (arg == "--input") {
            const auto text = value();
            if (!text) break;
            // Kept as raw text; a mistake in the script is not noticed here.
            o.input = *text;
        } else if (arg == "--input-file") {
            const auto text = value();
            if (!text) break;
            o.inputFile = *text;
        } else if (arg == "--record") {
            const auto text = value();
            if (!text) break;
            o.record = *text;
        } else if (arg == "--level") {
            const auto text = value();
            if (!text) break;
            // Checks the form only: "99-99" passes whether or not there is such a level.
            o.level = ParseLevelNumber(*text);
            if (!o.level) {
                parsed.error =
                    "--level needs CHAPTER-LEVEL, both from 1 (1-1 is the first level), not \"" + *text + "\"";
                break;
            }
        } else if (arg == "--level-file") {
            const auto text = value();
            if (!text) break;
            o.levelFile = *text;
        } else if (arg == "--until-clear") {
            o.untilClear = true;
        } else if (arg == "--max-frames") {
            const auto text = value();
            if (!text) break;
            // Stays empty when the option is absent instead of taking the default here, which lets
            // CombinationError tell a limit that was asked for from none.
            o.maxFrames = PositiveNumber<long long>(*text);
            if (!o.maxFrames) {
                parsed.error = "--max-frames needs a positive whole number, not \"" + *text + "\"";
                break;
            }
        } else if (arg == "--trace") {
            const auto text = value();
            if (!text) break;
            o.trace = *text;
        } else if (arg == "--scene") {
            const auto text = value();
            if (!text) break;
            o.scene = *text;
        } else if (arg == "--sound-log") {
            const auto text = value();
            if (!text) break;
            o.soundLog = *text;
        } else if (arg == "--flash-log") {
            const auto text = value();
            if (!text) break;
            o.flashLog = *text;
        } else if (arg == "--reduce-flashing") {
            // Can only be switched on from here; false means that nothing was asked, not that the
            // effect was refused.
            o.reduceFlashing = true;
        } else if (arg == "--reduce-motion") {
            o.reduceMotion = true;
        } else if (arg == "--assist") {
            const auto text = value();
            if (!text) break;
            if (!ParseAssists(*text, o)) {
                parsed.error = "--assist takes speed=N (N one of 100, 90, 80, 70, 60 and 50) and air-jump, joined by a "
                               "comma, not \"" + *text + "\"";
                break;
            }
        } else if (arg == "--from-checkpoint") {
            const auto text = value();
            if (!text) break;
            // No upper limit is applied, as the number of checkpoints is not known here.
            o.fromCheckpoint = PositiveNumber<int>(*text);
            if (!o.fromCheckpoint) {
                parsed.error = "--from-checkpoint needs a checkpoint's number, from 1, not \"" + *text + "\"";
                break;
            }
        } else if (arg == "--keys-taken") {
            const auto text = value();
            if (!text) break;
            const auto keys = ParseKeyList(*text);
            if (!keys) {
                parsed.error = "--keys-taken needs key numbers from 1, each once, joined by commas (1,3), not \"" +
                               *text + "\"";
                break;
            }
            // Replaces the list as a whole, so a second --keys-taken does not add to the first.
            o.keysTaken = *keys;
        } else if (arg == "--screenshot") {
            const auto text = value();
            if (!text) break;
            o.screenshot = *text;
        } else {
            // Words without dashes end up here too, since there are no positional arguments.
            parsed.error = "unknown option \"" + arg + "\"";
            break;
        }
    }
    // Skipped after a reading error, so that the first message is kept and half-read options are
    // not compared. It does run when help or version was asked for.
    if (parsed.error.empty()) parsed.error = CombinationError(o);
    return parsed;
}

// The help is one long literal, split only to insert the default frame limit from its constant, so
// the two cannot disagree. The rest is kept in step by hand: an option added to ParseCommandLine
// needs its lines here, with the description starting in the same column. The text contains
// percent signs, so it must be printed as data and not passed as a printf format.
std::string UsageText() {
    return std::string("Usage: wisprun [options]\n"
           "\n"
           "  --headless        run without a window (screenshots still draw, offscreen)\n"
           "  --mute            play no sound\n"
           "  --size WxH        draw W x H pixels: the window's size, or the headless picture's\n"
           "                    (720x1600 for a phone held upright)\n"
           "  --touch           behave as on a touch device: on-screen controls from the start,\n"
           "                    and the touch tutorial on the first play\n"
           "  --frames N        run N frames (1/60 s of game each), then quit\n"
           "  --screenshot PATH write frame N (of --frames N) as a PNG picture\n"
           "  --input SCRIPT    play recorded input: jump@120,slow@300-420,restart@900\n"
           "                    (ACTION@FRAME presses for one frame, ACTION@FROM-TO holds;\n"
           "                    back@FRAME presses the back key, which opens the pause;\n"
           "                    submit, cancel, up, down, left and right walk the menus)\n"
           "  --input-file PATH the same, read from a file\n"
           "  --record PATH     write the frames of your presses, in play and in menus, to PATH\n"
           "  --level C-L       start chapter C's level L directly (1-1 is the first level)\n"
           "  --level-file PATH play the level file PATH (a compiled level) as chapter 1; its\n"
           "                    clear changes no progress unless --save-dir is given\n"
           "  --until-clear     quit when the level is cleared\n"
           "  --max-frames N    with --until-clear: give up after N frames (default ") +
           std::to_string(kDefaultMaxFrames) + ")\n"
           "  --trace PATH      write the heroine's and the level's state as one JSON line per\n"
           "                    physics step to PATH (- for standard output)\n"
           "  --scene NAME      start the scene NAME (\"Title\", \"Intro Image Cutscene\", ...) in\n"
           "                    place of the title\n"
           "  --sound-log PATH  write one line per sound clip started: frame, clip and source\n"
           "  --flash-log PATH  write the mean brightness of each drawn frame, one per line\n"
           "  --reduce-flashing no effect brightens or darkens the screen more than 3 times a\n"
           "                    second (kept in the settings)\n"
           "  --reduce-motion   gentler screen shakes and camera rolls (kept in the settings)\n"
           "  --assist LIST     assists for this run: speed=N plays at N % game speed (100, 90,\n"
           "                    80, 70, 60 or 50), air-jump gives one more jump in the air;\n"
           "                    join both with a comma (speed=70,air-jump)\n"
           "  --from-checkpoint N\n"
           "                    with a level: start as if its checkpoint N (from 1) had just\n"
           "                    been lit; restarts return there\n"
           "  --keys-taken LIST with --from-checkpoint: keys (from 1, 1,3) taken before it\n"
           "  --save-dir DIR    keep progress, settings and the log in DIR\n"
           "                    (default: $WISPRUN_SAVE_DIR, else $XDG_DATA_HOME/wisprun,\n"
           "                    else ~/.local/share/wisprun)\n"
           "  --assets DIR      read game data from DIR (default: $WISPRUN_ASSETS, else the\n"
           "                    installed or source-tree assets)\n"
           "  --version         print the version and quit\n"
           "  -h, --help        print this help and quit\n"
           "\n"
           "The run ends with one line on standard error: the levels cleared and in how many\n"
           "frames, or the level not cleared, with the restarts and keys taken.\n";
}

}  // namespace engine
