#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The words of a source line: split on spaces, with "double quotes" around words that hold spaces.
namespace levelc {

struct Token {
    std::string text;
    int column = 0;  // from 1
};

// Throws SourceError for an unclosed quote.
[[nodiscard]] std::vector<Token> SplitWords(std::string_view line, int lineNumber);

// `key=value` split at the first '='; no '=' gives an empty value.
struct Setting {
    std::string key;
    std::string value;
    int column = 0;
};
[[nodiscard]] Setting SplitSetting(const Token& token);

// Numbers as the sources write them; throw SourceError naming what was expected.
[[nodiscard]] float ParseFloat(const Setting& setting, int line);
[[nodiscard]] int ParseInt(const Setting& setting, int line);
[[nodiscard]] std::vector<float> ParseFloats(const Setting& setting, int line, std::size_t count);

}  // namespace levelc
