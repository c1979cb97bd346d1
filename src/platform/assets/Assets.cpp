/*
 * Keeps one catalogue for the whole process that turns addresses and identifiers into parsed JSON,
 * assets made in code and freshly built object hierarchies. Functions that take a callback do
 * their loading or building inside Engine::RunNextFrame, so the callback does not run within the
 * call itself. Data goes through Read, which finds the file, parses it and caches the document
 * until the roots change or the engine resets. Templates go through Spawn, which the delayed,
 * prototype and copying paths share.
 */
#include "platform/assets/Assets.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct TemplateEntry {
    std::string id;
    Assets::TemplateBuilder builder;
};

// The pointer has lost its type, so the type given at registration is kept to check a request
// before it is cast back. The match is exact: an asset registered as a derived class is not found
// when asked for as its base.
struct SharedEntry {
    std::type_index type;
    std::shared_ptr<void> asset;
};

// The transparent std::less<> lets a string_view be looked up without building a string. `loaded`
// holds what came from disk and can be dropped at will; `builtins` holds documents registered by
// code, which could not be read again, so the two are kept apart.
struct Catalogue {
    fs::path root;
    std::vector<fs::path> extraRoots;
    std::map<std::string, SharedEntry, std::less<>> shared;
    std::map<std::string, std::string, std::less<>> dataIds;        // address → id
    std::map<std::string, std::string, std::less<>> addressesById;  // id → address (data and templates)
    std::map<std::string, TemplateEntry, std::less<>> templates;
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> loaded;
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> builtins;
    std::map<std::string, Ref<SceneObject>, std::less<>> prototypes;
};

// Built on first use, so code that registers assets during static initialisation finds it ready
// whatever order the files are initialised in.
Catalogue& State() {
    static Catalogue catalogue;
    return catalogue;
}

// Registrations are code and stay; what was read from disk is forgotten.
const bool kRegistered = ResetRegistry::Register("Assets", [] { State().loaded.clear(); });

// An address names a file inside the root and nothing outside it.
std::optional<fs::path> FileFor(std::string_view address, std::string& error) {
    // Normalising first folds inner steps away, so a ".." that would leave the folder can only
    // stand at the front: "a/../b" becomes "b" and passes, while "a/../../b" becomes "../b" and is
    // refused.
    const fs::path relative = fs::path(std::string(address)).lexically_normal();
    if (address.empty() || relative.is_absolute() || relative.has_root_name() ||
        (!relative.empty() && *relative.begin() == "..")) {
        error = "the address does not name a file inside the asset folder";
        return std::nullopt;
    }
    std::vector<fs::path> roots{State().root};
    roots.insert(roots.end(), State().extraRoots.begin(), State().extraRoots.end());
    std::error_code ec;
    // Both spellings are tried in one folder before the next, so the root wins over the further
    // folders, and those go in the order they were added. The suffix is appended, not swapped:
    // "a.b" is looked for as "a.b.json", then as "a.b".
    for (const fs::path& root : roots) {
        fs::path withJson = root / relative;
        withJson += ".json";
        if (fs::is_regular_file(withJson, ec)) return withJson;
        const fs::path plain = root / relative;
        if (fs::is_regular_file(plain, ec)) return plain;
    }
    error = "no file " + (State().root / relative).string() + "(.json)";
    return std::nullopt;
}

// Only successes are cached, so a file that was missing or malformed is tried again on the next
// load. The key is the address as written, before normalising, so two spellings of one file are
// parsed and kept separately.
DataLoad Read(const std::string& address) {
    DataLoad result;
    result.address = address;
    auto& s = State();
    if (auto it = s.loaded.find(address); it != s.loaded.end()) {
        result.ok = true;
        result.data = it->second;
        return result;
    }
    std::string error;
    const auto file = FileFor(address, error);
    if (!file) {
        result.error = error;
        return result;
    }
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that could not be opened is reported here, before its empty text could be mistaken
    // for bad JSON.
    if (!in.good() && !in.eof()) {
        result.error = "cannot read " + file->string();
        return result;
    }
    try {
        result.data = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text.str()));
    } catch (const nlohmann::json::exception& e) {  // syntax errors, and numbers beyond a double
        result.error = file->string() + " is not valid JSON: " + e.what();
        return result;
    }
    result.ok = true;
    s.loaded[address] = result.data;
    return result;
}

}  // namespace

fs::path Assets::LocateRoot(const std::optional<fs::path>& explicitRoot, const fs::path& executable) {
    std::error_code ec;
    auto usable = [&](const fs::path& p) { return !p.empty() && fs::is_directory(p, ec); };
    if (explicitRoot) return usable(*explicitRoot) ? fs::absolute(*explicitRoot, ec) : fs::path();
    // A variable that is set but empty counts as unset, and the search goes on to the folders
    // below.
    if (const char* env = std::getenv("WISPRUN_ASSETS"); env && *env) {
        return usable(env) ? fs::absolute(env, ec) : fs::path();
    }
    const fs::path dir = executable.parent_path();
    for (const fs::path& candidate : {dir / "assets", dir / ".." / "share" / "wisprun" / "assets",
                                      dir / ".." / "assets", fs::path(WISPRUN_SOURCE_ASSETS)}) {
        if (usable(candidate)) return fs::weakly_canonical(candidate, ec);
    }
    return {};
}

// Drops the further folders as well, so AddRoot must come after this call. The cache goes because
// the same address may now name another file; documents already handed out live on through their
// shared pointers.
void Assets::SetRoot(fs::path root) {
    State().root = std::move(root);
    State().extraRoots.clear();
    State().loaded.clear();
}

const fs::path& Assets::Root() { return State().root; }

std::optional<fs::path> Assets::FileOf(std::string_view address) {
    std::string error;
    return FileFor(address, error);
}

void Assets::AddRoot(fs::path root) {
    State().extraRoots.push_back(std::move(root));
    State().loaded.clear();
}

void Assets::RegisterSharedErased(std::string address, std::type_index type, std::shared_ptr<void> asset) {
    State().shared.insert_or_assign(std::move(address), SharedEntry{type, std::move(asset)});
}

void Assets::LoadSharedErased(std::string address, std::type_index type,
                              std::function<void(std::shared_ptr<void>)> done) {
    // The lookup waits for the later frame, so an asset registered after the request but before
    // that frame is still found. A missing address and a wrong type both reach the callback as
    // null.
    Engine::RunNextFrame([address = std::move(address), type, done = std::move(done)] {
        std::shared_ptr<void> asset;
        const auto& shared = State().shared;
        if (auto it = shared.find(address); it != shared.end() && it->second.type == type) {
            asset = it->second.asset;
        } else {
            Log::Error("Asset \"" + address + "\" cannot be loaded: nothing of the asked type has that address");
        }
        if (done) done(std::move(asset));
    });
}

void Assets::CatalogueData(std::string address, std::string id) {
    // The address is copied here before the next line moves it away; swapping the two would store
    // an empty one.
    State().addressesById[id] = address;
    State().dataIds[std::move(address)] = std::move(id);
}

std::optional<std::string> Assets::AddressOf(const AssetReference& reference) {
    const auto& ids = State().addressesById;
    if (auto it = ids.find(reference.id); it != ids.end()) return it->second;
    // Level data refers to templates by address: the address is their identifier too.
    if (State().templates.contains(reference.id)) return reference.id;
    return std::nullopt;
}

std::optional<std::string> Assets::IdOf(std::string_view address) {
    const auto& s = State();
    if (auto it = s.dataIds.find(address); it != s.dataIds.end()) return it->second;
    if (auto it = s.templates.find(address); it != s.templates.end()) return it->second.id;
    return std::nullopt;
}

// A cached document is also delivered on a later frame, so callers see the same order of events
// whether or not the file was read before.
void Assets::LoadData(std::string address, DataDone done) {
    Engine::RunNextFrame([address = std::move(address), done = std::move(done)] {
        const DataLoad result = Read(address);
        if (!result.ok) Log::Error("Data asset \"" + address + "\" cannot be loaded: " + result.error);
        if (done) done(result);
    });
}

void Assets::LoadData(const AssetReference& reference, DataDone done) {
    // The identifier is resolved now and only the reading waits, so the asset must be catalogued
    // before this call. An unknown identifier still reports through the callback on a later frame,
    // with the result's address left empty.
    if (auto address = AddressOf(reference)) {
        LoadData(*address, std::move(done));
        return;
    }
    Engine::RunNextFrame([id = reference.id, done = std::move(done)] {
        DataLoad result;
        result.error = "no asset has the identifier \"" + id + "\"";
        Log::Error("Data asset cannot be loaded: " + result.error);
        if (done) done(result);
    });
}

void Assets::RegisterTemplate(std::string address, std::string id, TemplateBuilder builder) {
    auto& s = State();
    s.addressesById[id] = address;
    s.templates[std::move(address)] = {std::move(id), std::move(builder)};
}

bool Assets::HasTemplate(std::string_view address) { return State().templates.contains(address); }

SceneObject* Assets::Spawn(std::string_view address, Transform* parent) {
    const auto& templates = State().templates;
    auto it = templates.find(address);
    if (it == templates.end()) {
        Log::Error("Template \"" + std::string(address) + "\" cannot be built: no template has that address");
        return nullptr;
    }
    // Copied because registering the same address again would replace the stored function while it
    // is running.
    const TemplateBuilder builder = it->second.builder;  // a builder may register templates
    // Opened before the builder runs and closed on return, so the hierarchy is complete and marked
    // with its address by the time the scope ends.
    detail::ConstructionScope scope;
    SceneObject& root = builder(parent);
    detail::Lifecycle::MarkTemplate(root, std::string(address));
    return &root;
}

SceneObject* Assets::Spawn(const AssetReference& reference, Transform* parent) {
    if (auto address = AddressOf(reference)) return Spawn(*address, parent);
    Log::Error("Template cannot be built: no asset has the identifier \"" + reference.id + "\"");
    return nullptr;
}

void Assets::SpawnLater(std::string address, Transform* parent, SpawnDone done) {
    Ref<SceneObject> parentRef(parent ? &parent->Object() : nullptr);
    // Tells a spawn that asked for no parent from one whose parent has since gone. Without it the
    // second would be built at the root instead of being refused with null.
    const bool hadParent = parent != nullptr;
    Engine::RunNextFrame([address = std::move(address), parentRef, hadParent, done = std::move(done)] {
        SceneObject* built = nullptr;
        if (hadParent && !parentRef) {
            Log::Error("Template \"" + address + "\" was not built: its parent was destroyed meanwhile");
        } else {
            built = Spawn(address, hadParent ? &parentRef->GetTransform() : nullptr);
        }
        if (done) done(built);
    });
}

SceneObject* Assets::Prototype(std::string_view address) {
    auto& s = State();
    // An entry whose object is gone tests false, so the prototype is built again and the entry
    // overwritten below.
    if (auto it = s.prototypes.find(address); it != s.prototypes.end() && it->second) return it->second.Get();
    if (!s.templates.contains(address)) {
        Log::Error("Template \"" + std::string(address) + "\" cannot be loaded: no template has that address");
        return nullptr;
    }
    auto& w = detail::World();
    if (!w.prototypes) w.prototypes = std::make_unique<Scene>("Prototypes", ++w.lastSceneId, true);
    // The current building scene is swapped for the prototype holder during the Spawn and then put
    // back, so a scene under construction around this call carries on as before.
    Scene* outer = w.building;
    w.building = w.prototypes.get();
    SceneObject* prototype = Spawn(address, nullptr);
    w.building = outer;
    s.prototypes[std::string(address)] = Ref<SceneObject>(prototype);
    return prototype;
}

void Assets::LoadTemplate(const AssetReference& reference, SpawnDone done) {
    // Unlike LoadData, the identifier is looked up on the later frame, so the template may be
    // registered in between.
    Engine::RunNextFrame([reference, done = std::move(done)] {
        SceneObject* prototype = nullptr;
        if (auto address = AddressOf(reference)) {
            prototype = Prototype(*address);
        } else {
            Log::Error("Template cannot be loaded: no asset has the identifier \"" + reference.id + "\"");
        }
        if (done) done(prototype);
    });
}

// Runs the template's builder again instead of copying the object, so changes made to the original
// since it was built do not carry over.
SceneObject* Assets::Instantiate(const SceneObject& original, Transform* parent) {
    if (original.TemplateAddress().empty()) {
        Log::Error("\"" + original.Name() + "\" cannot be copied: it was not built from a template");
        return nullptr;
    }
    return Spawn(original.TemplateAddress(), parent);
}

void Assets::RegisterBuiltin(std::string name, nlohmann::json data) {
    State().builtins[std::move(name)] = std::make_shared<const nlohmann::json>(std::move(data));
}

std::shared_ptr<const nlohmann::json> Assets::LoadBuiltin(std::string_view name) {
    // A registered resource hides a file of the same name. Otherwise the name becomes an address,
    // "X" turning into "Resources/X", and shares the cache with LoadData.
    if (auto it = State().builtins.find(name); it != State().builtins.end()) return it->second;
    const DataLoad result = Read("Resources/" + std::string(name));
    if (!result.ok) {
        Log::Error("Built-in resource \"" + std::string(name) + "\" cannot be loaded: " + result.error);
        return nullptr;
    }
    return result.data;
}

}  // namespace engine
