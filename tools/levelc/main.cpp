// Compiles level sources into level data assets:
//   wisprun_levelc level SOURCE.level OUT.asset.json
//   wisprun_levelc chapter chapter.txt OUT.asset.json
// The output path comes from the command line only; nothing in a source picks a path.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "levelc/Chapter.h"
#include "levelc/Compile.h"
#include "stage/StageDataJson.h"

namespace {

// Binary mode keeps the bytes as they are, and the level parser removes carriage returns itself.
// Nothing is returned when the file cannot be opened, while an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A line or column of 0 is left out, so a fault of the whole file shows only its path. The
// returned 1 serves as the exit status of main.
int Report(const std::filesystem::path& file, const levelc::SourceError& error) {
    std::string where = file.string();
    if (error.line > 0) where += ":" + std::to_string(error.line);
    if (error.column > 0) where += ":" + std::to_string(error.column);
    std::fprintf(stderr, "%s: error: %s\n", where.c_str(), error.message.c_str());
    return 1;
}

// Does not compile the levels: it checks that each listed name has a source in the list's own
// directory, then writes the names in list order with no further data.
nlohmann::json CompileChapter(const std::filesystem::path& list, const std::string& text) {
    const stage::StageDataContainerFile listing = levelc::ParseChapterList(text);
    stage::StageEditor::StageDataContainer container{listing.chapter, {}};
    for (const std::string& name : listing.dataList) {
        std::error_code ec;  // a name the file system refuses is as absent as a missing file
        if (!std::filesystem::is_regular_file(list.parent_path() / (name + ".level"), ec)) {
            throw levelc::SourceError{0, 0, "level \"" + name + "\" has no source " + name + ".level beside the list"};
        }
        container.dataList.push_back(stage::StageData{name, {}});
    }
    return stage::ToJson(container);
}

}  // namespace

int main(int argc, char** argv) {
    // argv[1] is read only when the count is right. Otherwise the mode is empty, matches neither
    // command and leads to the usage text with status 2. Other failures return 1.
    const std::string_view mode = argc == 4 ? argv[1] : "";
    if (mode != "level" && mode != "chapter") {
        std::fputs("usage: wisprun_levelc level SOURCE.level OUT | wisprun_levelc chapter chapter.txt OUT\n", stderr);
        return 2;
    }
    const std::filesystem::path source = argv[2];
    const std::filesystem::path output = argv[3];
    const std::optional<std::string> text = ReadFile(source);
    if (!text) {
        std::fprintf(stderr, "%s: error: cannot be read\n", source.c_str());
        return 1;
    }
    nlohmann::json asset;
    // Compiling finishes before the output is opened, so a broken source leaves an existing output
    // file untouched.
    try {
        asset = mode == "level" ? stage::ToJson(levelc::CompileLevelText(*text)) : CompileChapter(source, *text);
    } catch (const levelc::SourceError& error) {
        return Report(source, error);
    }
    std::error_code ec;
    // The error code is not examined here, since a directory that could not be made shows up when
    // the file is written.
    std::filesystem::create_directories(output.parent_path(), ec);
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << asset.dump(1) << '\n';
    // A failed open or write leaves the stream in a failed state, so this one test after the flush
    // covers them all.
    if (!out.flush()) {
        std::fprintf(stderr, "%s: error: cannot be written\n", output.c_str());
        return 1;
    }
    return 0;
}
