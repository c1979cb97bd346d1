/*
 * Breaks a source line down in steps: SplitWords gives words with their columns, SplitSetting cuts
 * a word into key and value, and the number parsers read the value. The column of the word travels
 * along in the Setting, so a bad number is reported at the start of its word. Failures leave as
 * SourceError, so callers need not check results.
 */
#include "levelc/Tokens.h"

#include <charconv>
#include <cmath>
#include <string>

#include "levelc/LevelSource.h"

namespace levelc {

std::vector<Token> SplitWords(std::string_view line, int lineNumber) {
    std::vector<Token> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Token word{{}, static_cast<int>(i) + 1};
        // Quotes may open in the middle of a word and are removed, while the spaces between them
        // stay: template="Ice Switch" is one word, template=Ice Switch. A pair of quotes with
        // nothing inside still makes a word, with empty text.
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            if (line[i] != '"') {
                word.text += line[i++];
                continue;
            }
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                throw SourceError{lineNumber, static_cast<int>(i) + 1, "the quote is not closed"};
            }
            word.text += line.substr(i + 1, close - i - 1);
            i = close + 1;
        }
        words.push_back(std::move(word));
    }
    return words;
}

Setting SplitSetting(const Token& token) {
    const std::size_t equals = token.text.find('=');
    if (equals == std::string::npos) return {token.text, {}, token.column};
    return {token.text.substr(0, equals), token.text.substr(equals + 1), token.column};
}

namespace {

[[noreturn]] void Expected(const Setting& setting, int line, const std::string& wanted) {
    throw SourceError{line, setting.column,
                      setting.key + " must be " + wanted + ", not \"" + setting.value + "\""};
}

// The whole text must be used up, so "2s" and "" fail. from_chars also accepts "inf" and "nan",
// which the last test rejects.
bool ReadFloat(std::string_view text, float& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc{} && end == text.data() + text.size() && std::isfinite(number);
}

}  // namespace

float ParseFloat(const Setting& setting, int line) {
    float number = 0;
    if (!ReadFloat(setting.value, number)) Expected(setting, line, "a number");
    return number;
}

// A fraction stops the reading early and a number too large for int sets the error, so both are
// refused rather than cut short.
int ParseInt(const Setting& setting, int line) {
    int number = 0;
    const std::string& text = setting.value;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        Expected(setting, line, "a whole number");
    }
    return number;
}

std::vector<float> ParseFloats(const Setting& setting, int line, std::size_t count) {
    std::vector<float> numbers;
    std::string_view rest = setting.value;
    bool valid = true;
    // Each round reads up to the next comma and stops at the first bad piece. "1,2," fails because
    // the piece after its last comma is empty.
    while (valid) {
        const std::size_t comma = rest.find(',');
        float number = 0;
        valid = ReadFloat(rest.substr(0, comma), number);
        numbers.push_back(number);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (!valid || numbers.size() != count) {
        Expected(setting, line, std::to_string(count) + " numbers separated by commas");
    }
    return numbers;
}

}  // namespace levelc
