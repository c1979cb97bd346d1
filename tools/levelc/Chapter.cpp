/*
 * Turns the text of a chapter list into a chapter number and level names in the order listed. It
 * reads one row at a time and throws at the first mistake, giving the line and, where one word is
 * to blame, its column. Two checks wait for the end of the text, as only then is it known that the
 * chapter or the levels are absent.
 */
#include "levelc/Chapter.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>

#include "levelc/LevelSource.h"
#include "levelc/Tokens.h"

namespace levelc {
namespace {

// A level's name names its files (NAME.level, NAME.asset.json): it must fit a file name.
constexpr std::size_t kLongestName = 200;

// Taking unsigned char matters, because isalnum is undefined for most negative values. Dots and
// slashes are refused, so a name cannot lead to another folder.
bool PlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
               return std::isalnum(c) || c == ' ' || c == '_' || c == '-';
           });
}

}  // namespace

stage::StageDataContainerFile ParseChapterList(const std::string& text) {
    stage::StageDataContainerFile chapter;
    std::istringstream stream(text);
    int line = 0;
    for (std::string row; std::getline(stream, row);) {
        ++line;
        // getline leaves the carriage return of a Windows line ending in the row.
        if (!row.empty() && row.back() == '\r') row.pop_back();
        const std::size_t first = row.find_first_not_of(" \t");
        if (first == std::string::npos || row[first] == '#') continue;
        const std::vector<Token> words = SplitWords(row, line);
        if (words.size() != 2 || (words[0].text != "chapter" && words[0].text != "level")) {
            throw SourceError{line, 0, "expected \"chapter N\" or \"level NAME\" (quote a name with spaces)"};
        }
        if (words[0].text == "level") {
            if (!PlainName(words[1].text)) {
                throw SourceError{line, words[1].column, "a level name holds only letters, digits, spaces, _ and -"};
            }
            // At 200, NAME.asset.json is 211 characters, under the 255 that common file systems
            // allow.
            if (words[1].text.size() > kLongestName) {
                throw SourceError{line, words[1].column,
                                  "a level name is at most " + std::to_string(kLongestName) + " characters long"};
            }
            if (std::find(chapter.dataList.begin(), chapter.dataList.end(), words[1].text) != chapter.dataList.end()) {
                throw SourceError{line, words[1].column, "level \"" + words[1].text + "\" is listed twice"};
            }
            chapter.dataList.push_back(words[1].text);
            continue;
        }
        // 0 means not given yet; no row can leave it behind, as numbers below 1 are refused.
        if (chapter.chapter != 0) throw SourceError{line, 0, "the chapter is given twice"};
        chapter.chapter = ParseInt({"chapter", words[1].text, words[1].column}, line);
        if (chapter.chapter < 1) throw SourceError{line, words[1].column, "the chapter number starts at 1"};
    }
    if (chapter.chapter == 0) throw SourceError{0, 0, "the list has no \"chapter N\" line"};
    if (chapter.dataList.empty()) throw SourceError{0, 0, "the list names no level"};
    return chapter;
}

}  // namespace levelc
