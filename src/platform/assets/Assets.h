#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class SceneObject;
class Transform;

// A reference to a catalogued asset by its identifier, as data files store it.
struct AssetReference {
    std::string id;
    [[nodiscard]] bool IsValid() const { return !id.empty(); }
    bool operator==(const AssetReference&) const = default;
};

// The outcome of loading a data asset. `data` is shared: loads of one address read the file once.
struct DataLoad {
    std::string address;
    bool ok = false;
    std::shared_ptr<const nlohmann::json> data;
    std::string error;
};

// The asset catalogue: data assets (JSON files under the asset root) and templates (builders
// registered by code), each by address and by identifier, and built-in resources by name.
class Assets {
public:
    using DataDone = std::function<void(const DataLoad&)>;
    // Builds a fresh hierarchy under `parent` (or at the root) and returns its root object.
    using TemplateBuilder = std::function<SceneObject&(Transform* parent)>;
    using SpawnDone = std::function<void(SceneObject*)>;

    // First of: the explicit folder, $WISPRUN_ASSETS, "assets" next to the executable,
    // "../share/wisprun/assets" from it (an installed game), "../assets" from it (a build
    // folder, where the level data and sounds are made), the source tree's assets. Empty when
    // the explicit or environment folder does not exist, or none of the others does.
    static std::filesystem::path LocateRoot(const std::optional<std::filesystem::path>& explicitRoot,
                                            const std::filesystem::path& executable);
    static void SetRoot(std::filesystem::path root);
    [[nodiscard]] static const std::filesystem::path& Root();
    // A further folder searched after the root: files made at build time (generated sounds).
    static void AddRoot(std::filesystem::path root);

    // Gives a data asset an identifier; files under the root need no entry to be loaded by address.
    static void CatalogueData(std::string address, std::string id);
    // A template's address also serves as its identifier.
    [[nodiscard]] static std::optional<std::string> AddressOf(const AssetReference& reference);
    [[nodiscard]] static std::optional<std::string> IdOf(std::string_view address);

    // Reads "<root>/<address>.json" (or "<root>/<address>" when that is the file) and calls back
    // on a later frame. A missing or malformed file is a logged error naming the file and the
    // fault, and the callback reports failure.
    static void LoadData(std::string address, DataDone done);
    // The file an address names in the root or a further folder ("<address>.json" first); empty
    // when there is none or the address leaves the asset folders.
    [[nodiscard]] static std::optional<std::filesystem::path> FileOf(std::string_view address);
    static void LoadData(const AssetReference& reference, DataDone done);

    static void RegisterTemplate(std::string address, std::string id, TemplateBuilder builder);
    [[nodiscard]] static bool HasTemplate(std::string_view address);
    // Builds at once; the components' creation and enable hooks run once the whole hierarchy
    // exists. Null (and a logged error) for an unknown address.
    static SceneObject* Spawn(std::string_view address, Transform* parent = nullptr);
    static SceneObject* Spawn(const AssetReference& reference, Transform* parent = nullptr);
    // The same, completing on a later frame.
    static void SpawnLater(std::string address, Transform* parent, SpawnDone done);

    // A template as an asset: its hierarchy built once into an inert holder, where no hook
    // runs, so its authored values can be read and its identity used as a key. Calls back on
    // a later frame with the prototype, or null (logged) for an unknown reference.
    static void LoadTemplate(const AssetReference& reference, SpawnDone done);
    [[nodiscard]] static SceneObject* Prototype(std::string_view address);
    // A fresh copy of the template an object was built from (a prototype or a spawned root).
    static SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);

    // Assets made in code (the sound mixer) by address, loaded like the others on a later
    // frame; null (logged) when nothing of that type has the address.
    template <typename T>
    static void RegisterShared(std::string address, std::shared_ptr<T> asset) {
        RegisterSharedErased(std::move(address), typeid(T), std::move(asset));
    }
    template <typename T>
    static void LoadShared(std::string address, std::function<void(std::shared_ptr<T>)> done) {
        LoadSharedErased(std::move(address), typeid(T), [done = std::move(done)](std::shared_ptr<void> asset) {
            if (done) done(std::static_pointer_cast<T>(asset));
        });
    }

    // Built-in resources: registered in code, else "<root>/Resources/<name>.json". Synchronous.
    static void RegisterBuiltin(std::string name, nlohmann::json data);
    [[nodiscard]] static std::shared_ptr<const nlohmann::json> LoadBuiltin(std::string_view name);

private:
    static void RegisterSharedErased(std::string address, std::type_index type, std::shared_ptr<void> asset);
    static void LoadSharedErased(std::string address, std::type_index type,
                                 std::function<void(std::shared_ptr<void>)> done);
};

}  // namespace engine
