#include "platform/app/CommandLine.h"

#include <charconv>

namespace engine {

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    LaunchOptions& o = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) {
                parsed.error = arg + " needs a value";
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--mute") {
            o.mute = true;
        } else if (arg == "--frames") {
            const auto text = value();
            if (!text) break;
            long long n = 0;
            const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
            if (ec != std::errc() || end != text->data() + text->size() || n <= 0) {
                parsed.error = "--frames needs a positive whole number, not \"" + *text + "\"";
                break;
            }
            o.frames = n;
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
            o.input = *text;
        } else if (arg == "--input-file") {
            const auto text = value();
            if (!text) break;
            o.inputFile = *text;
        } else if (arg == "--record") {
            const auto text = value();
            if (!text) break;
            o.record = *text;
        } else if (arg == "--screenshot") {
            const auto text = value();
            if (!text) break;
            o.screenshot = *text;
        } else {
            parsed.error = "unknown option \"" + arg + "\"";
            break;
        }
    }
    if (parsed.error.empty() && o.screenshot && !o.frames) parsed.error = "--screenshot needs --frames N";
    if (parsed.error.empty() && o.input && o.inputFile) parsed.error = "give --input or --input-file, not both";
    return parsed;
}

std::string UsageText() {
    return "Usage: wisprun [options]\n"
           "\n"
           "  --headless        run without a window (screenshots still draw, offscreen)\n"
           "  --mute            play no sound\n"
           "  --frames N        run N frames (1/60 s of game each), then quit\n"
           "  --screenshot PATH write frame N (of --frames N) as a PNG picture\n"
           "  --input SCRIPT    play recorded input: jump@120,slow@300-420,restart@900\n"
           "                    (ACTION@FRAME presses for one frame, ACTION@FROM-TO holds)\n"
           "  --input-file PATH the same, read from a file\n"
           "  --record PATH     write the frames of your jump, slow and restart presses to PATH\n"
           "  --save-dir DIR    keep progress, settings and the log in DIR\n"
           "                    (default: $WISPRUN_SAVE_DIR, else $XDG_DATA_HOME/wisprun,\n"
           "                    else ~/.local/share/wisprun)\n"
           "  --assets DIR      read game data from DIR (default: $WISPRUN_ASSETS, else the\n"
           "                    installed or source-tree assets)\n"
           "  --version         print the version and quit\n"
           "  -h, --help        print this help and quit\n";
}

}  // namespace engine
