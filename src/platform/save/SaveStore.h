#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

namespace sqlite {
class Connection;
}

// Progress and settings as JSON values by key (objects keep the order their members were
// written in), kept in <folder>/save.db. Every write is its own
// transaction. A file that cannot be read is renamed aside and a fresh one started; a folder that
// takes no writes leaves the store in memory for the session (IsPersistent() is false). Problems
// are logged, never thrown. Used from the game thread only.
class SaveStore {
public:
    // A store that lives in memory only.
    SaveStore();
    explicit SaveStore(const std::filesystem::path& folder);
    ~SaveStore();
    SaveStore(SaveStore&&) noexcept;
    SaveStore& operator=(SaveStore&&) noexcept;

    [[nodiscard]] bool Has(std::string_view key) const;
    // Nothing when the key is absent or its stored text is not JSON (logged).
    [[nodiscard]] std::optional<nlohmann::ordered_json> Get(std::string_view key) const;
    // True once the store holds the value (in memory when not persistent).
    bool Set(std::string_view key, const nlohmann::ordered_json& value);
    // True when a value was there and is gone.
    bool Delete(std::string_view key);
    // Moves the value of `key`, readable or not, to a key of its own that no save writes:
    // "<key>.damaged-<UTC time>" (with "-N" when taken). Its new key, or nothing (logged) when
    // there was no value or it could not be moved.
    std::optional<std::string> KeepAside(std::string_view key);

    [[nodiscard]] bool IsPersistent() const { return persistent_; }
    // The database file; empty for a store that was never given a folder.
    [[nodiscard]] const std::filesystem::path& File() const { return file_; }

    // The game's store. Until OpenMain is called it is an empty in-memory one.
    static SaveStore& Main();
    static SaveStore& OpenMain(const std::filesystem::path& folder);

private:
    struct Statements;
    void Attach(std::unique_ptr<sqlite::Connection> connection);
    // Keeps the session going in memory after the file stopped taking writes.
    void FallBackToMemory(const std::string& reason);

    std::unique_ptr<sqlite::Connection> db_;
    std::unique_ptr<Statements> statements_;  // prepared once per connection
    bool persistent_ = false;
    std::filesystem::path file_;
};

}  // namespace engine
