#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempFolder.h"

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

// A long-lived install keeps its log to two files of about a megabyte: the one being written
// and the one before, whether the size is reached while running or found at the next start.
TEST(Log, TheLogFileTurnsOverAtAMegabyteKeepingOneOlderCopy) {
    const testsupport::TempFolder folder;
    const auto file = folder.Path() / "wisprun.log";
    const auto older = folder.Path() / "wisprun.log.1";
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    ASSERT_TRUE(engine::Log::OpenFile(file));
    const std::string line(1000, 'x');
    for (int i = 0; i < 1100; ++i) engine::Log::Info(line);  // past one megabyte, not two
    EXPECT_TRUE(std::filesystem::exists(older));
    EXPECT_LT(std::filesystem::file_size(file), 1u << 20);
    EXPECT_GE(std::filesystem::file_size(older), 1u << 20);
    engine::Log::Info("the newest line");
    engine::Log::CloseFile();

    std::filesystem::resize_file(file, 3u << 20);  // as a log of an older version might have grown
    ASSERT_TRUE(engine::Log::OpenFile(file));
    engine::Log::Info("after the start");
    engine::Log::CloseFile();
    engine::Log::SetStderrLevel(engine::LogLevel::Info);
    EXPECT_EQ(std::filesystem::file_size(older), 3u << 20);
    EXPECT_LT(std::filesystem::file_size(file), 100u);
}

}  // namespace
