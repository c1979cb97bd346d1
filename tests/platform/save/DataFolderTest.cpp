/*
 * Checks which folder is chosen for the game's data and what happens when there is none to choose
 * or it cannot be made. The choice depends on environment variables, which belong to the whole
 * process, so a guard saves them first and restores them on leaving the test. Each case sets all
 * three variables afresh, resolves, and compares the path, the folder on disk and the number of
 * logged errors.
 */
#include "platform/core/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/TempFolder.h"

using engine::DataFolder;
namespace fs = std::filesystem;

namespace {

// Sets the variables a case needs and puts the old values back afterwards.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(std::vector<std::string> names) : names_(std::move(names)) {
        for (const auto& name : names_) {
            const char* value = std::getenv(name.c_str());
            // Copied at once, since a later setenv may invalidate the pointer. A missing value is
            // kept apart from an empty one, so that an unset variable is unset again and not left
            // as "".
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvironmentGuard() {
        for (std::size_t i = 0; i < names_.size(); ++i) Set(names_[i], saved_[i]);
    }
    // A copy would put the old values back a second time, perhaps over newer ones.
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::string> names_;
    std::vector<std::optional<std::string>> saved_;
};

TEST(DataFolder, ResolvesByPrecedenceAndCreatesTheFolder) {
    testsupport::TempFolder temp;
    const std::string root = temp.Path().string();
    struct Case {
        const char* name;
        // No value means that no override was given; an empty path is given but must be treated
        // the same.
        std::optional<fs::path> override;
        std::optional<std::string> saveDir, xdg, home;
        std::string expected;  // relative to the temp folder; empty when nothing names one
    };
    // Most rows also set lower-ranking sources, so a pass shows that the right one won and not
    // merely that it was found. The override and the save variable are used as they are, while the
    // XDG and home folders get a subfolder.
    const std::vector<Case> cases{
        {"override wins", fs::path(root + "/flag"), root + "/env", root + "/xdg", root + "/home", "flag"},
        {"env var next", std::nullopt, root + "/env", root + "/xdg", root + "/home", "env"},
        {"empty override is no override", fs::path(), root + "/env", root + "/xdg", root, "env"},
        {"XDG data home", std::nullopt, std::nullopt, root + "/xdg", root + "/home", "xdg/wisprun"},
        {"empty env var counts as unset", std::nullopt, "", root + "/xdg", root + "/home", "xdg/wisprun"},
        {"relative XDG is ignored", std::nullopt, std::nullopt, "rel/xdg", root + "/home",
         "home/.local/share/wisprun"},
        {"HOME last", std::nullopt, std::nullopt, std::nullopt, root + "/home", "home/.local/share/wisprun"},
        {"nothing at all", std::nullopt, std::nullopt, std::nullopt, std::nullopt, ""},
    };
    // Made before the first change, so it sees the original values, and it restores them even if a
    // check throws.
    EnvironmentGuard guard({"WISPRUN_SAVE_DIR", "XDG_DATA_HOME", "HOME"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnvironmentGuard::Set("WISPRUN_SAVE_DIR", c.saveDir);
        EnvironmentGuard::Set("XDG_DATA_HOME", c.xdg);
        EnvironmentGuard::Set("HOME", c.home);
        // A fresh capture for each case, so errors of earlier rows are not counted.
        engine::LogCapture log;
        const fs::path folder = DataFolder::Resolve(c.override);
        // Handled apart, because appending an empty name to the temp folder would still give a
        // path, not none.
        if (c.expected.empty()) {
            EXPECT_TRUE(folder.empty());
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
            continue;
        }
        EXPECT_EQ(folder, temp.Path() / c.expected);
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

TEST(DataFolder, FolderThatCannotBeCreatedIsLoggedNotThrown) {
    testsupport::TempFolder temp;
    std::ofstream(temp.Path() / "plain-file") << "x";
    // A regular file cannot hold a folder, so creation fails whatever rights the tests run with,
    // even as root.
    const fs::path wanted = temp.Path() / "plain-file" / "wisprun";
    engine::LogCapture log;
    // The wanted path comes back even though it does not exist; only the log tells of the failure.
    EXPECT_EQ(DataFolder::Resolve(wanted), wanted);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, wanted.string()));
}

}  // namespace
