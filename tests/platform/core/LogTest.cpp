#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>

using engine::Printable;

namespace {

TEST(Log, PrintableKeepsTextAndEscapesWhatATerminalWouldObey) {
    const struct {
        std::string raw;
        std::string shown;
    } cases[] = {
        {"Level data \"a/b.json\" [1, 2]", "Level data \"a/b.json\" [1, 2]"},
        {"Ruines \xc3\xa9t\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x94\x91", "Ruines \xc3\xa9t\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x94\x91"},
        {"a\x1b[31mred\x07", "a\\x1b[31mred\\x07"},
        {"two\nlines\r\ttab\x7f", "two\\x0alines\\x0d\\x09tab\\x7f"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"lone \x80 continuation", "lone \\x80 continuation"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"beyond \xf4\x90\x80\x80", "beyond \\xf4\\x90\\x80\\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(Printable(c.raw), c.shown) << c.shown;
}

TEST(Log, EveryLineIsWrittenPrintable) {
    engine::LogCapture capture;
    engine::Log::Error("bad \x1b]0;title\x07 bytes");
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].text, "bad \\x1b]0;title\\x07 bytes");
}

}  // namespace
