/*
 * Exercises asset loading by address, by reference, by template and by builtin name, each test
 * working in a temporary folder that serves as the asset root. Data loads, template loads and
 * deferred spawns are requests: they answer through a callback during a later Engine::RunFrame, so
 * a test asks, runs a frame and then looks at the optional that the callback filled. Failures show
 * up both in the result and in the log, which a LogCapture is set up to read. The engine is reset
 * after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "support/HookRecorder.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override { Assets::SetRoot(folder.Path()); }
    void TearDown() override { Engine::Reset(); }

    void Write(const std::string& relative, const std::string& text) { folder.Write(relative, text); }

    // Turns the callback load into a plain call by advancing the engine one frame. The optional
    // tells "not answered yet" from "answered with a failure". The callback writes to a local by
    // reference, so it has to fire within that one frame; an empty return means it did not.
    std::optional<DataLoad> LoadNow(const std::string& address) {
        std::optional<DataLoad> result;
        Assets::LoadData(address, [&](const DataLoad& r) { result = r; });
        EXPECT_FALSE(result.has_value()) << "a load completes on a later frame";
        Engine::RunFrame();
        return result;
    }

    testsupport::TempFolder folder;
    // The recorders append their hook calls here as "name.hook". TearDown runs before the
    // fixture's members are destroyed, so the journal still exists while the engine resets.
    testsupport::Journal j;
};

TEST_F(AssetsTest, DataAssetLoadsByAddressOnALaterFrame) {
    // The address is the path under the root without the final .json, so the name keeps its own
    // ".asset" part and its spaces.
    Write("StageDatas/Chapter1/Level Data Container.asset.json", R"({"levels": [1, 2]})");
    const auto result = LoadNow("StageDatas/Chapter1/Level Data Container.asset");
    ASSERT_TRUE(result && result->ok);
    EXPECT_EQ((*result->data)["levels"].size(), 2u);
}

TEST_F(AssetsTest, MissingMalformedAndEscapingAddressesFailWithALoggedReason) {
    Write("broken.json", R"({"levels": [1, )");
    // 1e400 is well-formed JSON but lies beyond the largest double, about 1.8e308, so the expected
    // reason is an overflow and not a syntax error.
    Write("overflowing.json", R"({"levels": [1e400]})");
    // The logged fragments tell the causes apart: an address that leaves the root, by ".." or by
    // being absolute, is reported as that and not as a missing file.
    struct Case {
        const char* address;
        const char* logged;
    } cases[] = {
        {"nothing/here", "no file"},
        {"broken", "not valid JSON"},
        {"overflowing", "number overflow"},
        {"../outside", "inside the asset folder"},
        {"/etc/passwd", "inside the asset folder"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so a message about an earlier address cannot satisfy this
        // one.
        LogCapture capture;
        const auto result = LoadNow(c.address);
        ASSERT_TRUE(result.has_value()) << c.address;
        EXPECT_FALSE(result->ok) << c.address;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.logged)) << c.address;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.address)) << "the log names the asset";
    }
}

TEST_F(AssetsTest, ReferencesResolveThroughTheCatalogue) {
    Write("data/a.json", "1");
    // A reference carries only the id; the catalogue leads from guid-a to the address data/a and
    // so to data/a.json.
    Assets::CatalogueData("data/a", "guid-a");
    std::optional<DataLoad> known, unknown;
    Assets::LoadData(AssetReference{"guid-a"}, [&](const DataLoad& r) { known = r; });
    Assets::LoadData(AssetReference{"guid-none"}, [&](const DataLoad& r) { unknown = r; });
    LogCapture capture;
    // Both loads are pending together and one frame answers both, so an unknown id fails without
    // holding up the known one.
    Engine::RunFrame();
    EXPECT_TRUE(known && known->ok);
    EXPECT_TRUE(unknown && !unknown->ok);
    EXPECT_EQ(Assets::IdOf("data/a"), std::optional<std::string>("guid-a"));
}

// The flag ends up true only if OnCreate ran after the child was attached, although the template
// below attaches this component before the child exists.
struct NeedsChild : Component {
    bool sawChild = false;
    void OnCreate() override { sawChild = Object().FindInChildren<testsupport::HookRecorder>() != nullptr; }
};

TEST_F(AssetsTest, TemplatesBuildFreshHierarchiesAndRunHooksOnceBuilt) {
    // The builder runs for each spawn and returns the root it made under the given parent. Hooks
    // wait until it has returned the whole hierarchy.
    Assets::RegisterTemplate("Thing", "guid-thing", [this](Transform* parent) -> SceneObject& {
        auto& root = SceneObject::Create("Thing", parent);
        root.Attach<NeedsChild>();
        SceneObject::Create("Part", &root.GetTransform()).Attach<testsupport::HookRecorder>(j, "part");
        return root;
    });
    auto& folderObject = SceneObject::Create("Folder");
    SceneObject* a = Assets::Spawn("Thing", &folderObject.GetTransform());
    SceneObject* b = Assets::Spawn(AssetReference{"guid-thing"});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetTransform().Parent(), &folderObject.GetTransform());
    EXPECT_TRUE(a->Find<NeedsChild>()->sawChild);
    // Two spawns give two create and enable pairs. No first-frame entry appears, because no frame
    // has run yet.
    EXPECT_EQ(j, (testsupport::Journal{"part.create", "part.enable", "part.create", "part.enable"}));

    LogCapture capture;
    EXPECT_EQ(Assets::Spawn("Nope"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"Nope\""));
}

TEST_F(AssetsTest, PrototypesNeverRunAndCopiesOfThemDo) {
    Assets::RegisterTemplate("Thing", "guid-thing", [this](Transform* parent) -> SceneObject& {
        auto& root = SceneObject::Create("Thing", parent);
        root.Attach<testsupport::HookRecorder>(j, "thing");
        return root;
    });
    // An optional pointer keeps three states apart: no answer, an answer of null, and an answer
    // with an object. The assertion below tests both levels before the double dereference.
    std::optional<SceneObject*> loaded;
    Assets::LoadTemplate(AssetReference{"guid-thing"}, [&](SceneObject* p) { loaded = p; });
    Engine::RunFrame();
    ASSERT_TRUE(loaded && *loaded);
    SceneObject& prototype = **loaded;
    EXPECT_EQ(Assets::Prototype("Thing"), &prototype) << "built once";
    // The prototype's own active flag stays set while it counts as inactive in the tree. A copy is
    // therefore active in the tree without a call to Activate.
    EXPECT_TRUE(prototype.IsActive());
    EXPECT_FALSE(prototype.IsActiveInTree());
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(engine::SceneManager::FindFirst<testsupport::HookRecorder>(true), nullptr)
        << "prototypes are not part of any loaded scene";

    SceneObject* copy = Assets::Instantiate(prototype);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsActiveInTree());
    EXPECT_NE(copy->InstanceId(), prototype.InstanceId());
    EXPECT_EQ(j, (testsupport::Journal{"thing.create", "thing.enable"}));
    Engine::RunFrame();
    // Two entries came from making the copy and the third from its first frame; a fourth would
    // mean that the prototype had run too.
    EXPECT_EQ(j.size(), 3u) << "the prototype never gets a first frame";
}

TEST_F(AssetsTest, LaterSpawnUnderADestroyedParentReportsNothingBuilt) {
    Assets::RegisterTemplate("Thing", "id", [](Transform* parent) -> SceneObject& {
        return SceneObject::Create("Thing", parent);
    });
    auto& parent = SceneObject::Create("Parent");
    std::optional<SceneObject*> built;
    // Asked for during a frame whose end destroys the parent.
    Engine::RunNextFrame([&] {
        Assets::SpawnLater("Thing", &parent.GetTransform(), [&](SceneObject* o) { built = o; });
        parent.Destroy();
    });
    Engine::RunFrame();
    // The frame that takes the request answers nothing, neither success nor failure.
    EXPECT_FALSE(built.has_value());
    // Starting the capture here shows that the error belongs to the second frame, when the spawn
    // is attempted and the parent is gone.
    LogCapture capture;
    Engine::RunFrame();
    ASSERT_TRUE(built.has_value());
    // The callback still fires, with null, so a caller waiting for it always learns the outcome in
    // this case.
    EXPECT_EQ(*built, nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "parent was destroyed"));
}

TEST_F(AssetsTest, BuiltinResourcesComeFromCodeOrTheResourcesFolder) {
    Assets::RegisterBuiltin("From Code", nlohmann::json{{"x", 1}});
    // A builtin name maps to a .json file in Resources under the root. Unlike LoadData,
    // LoadBuiltin returns its result at once and needs no frame.
    Write("Resources/UI Cached Data.json", R"({"pairs": []})");
    ASSERT_NE(Assets::LoadBuiltin("From Code"), nullptr);
    ASSERT_NE(Assets::LoadBuiltin("UI Cached Data"), nullptr);
    EXPECT_TRUE(Assets::LoadBuiltin("UI Cached Data")->contains("pairs"));
    LogCapture capture;
    EXPECT_EQ(Assets::LoadBuiltin("Missing"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"Missing\""));
}

TEST_F(AssetsTest, RootIsFoundFromTheExplicitFolderOrTheEnvironment) {
    EXPECT_EQ(Assets::LocateRoot(folder.Path(), "/nowhere/bin/wisprun"), std::filesystem::absolute(folder.Path()));
    // An explicit folder that does not exist gives an empty path. It does not fall through to the
    // source tree, which the last check shows can be found.
    EXPECT_TRUE(Assets::LocateRoot(folder.Path() / "missing", "/nowhere/bin/wisprun").empty());
    ::setenv("WISPRUN_ASSETS", folder.Path().c_str(), 1);
    // Without an explicit folder the environment variable decides. It is unset again below, so
    // that the final check reaches the fallback.
    EXPECT_EQ(Assets::LocateRoot(std::nullopt, "/nowhere/bin/wisprun"), std::filesystem::absolute(folder.Path()));
    ::unsetenv("WISPRUN_ASSETS");
    EXPECT_FALSE(Assets::LocateRoot(std::nullopt, "/nowhere/bin/wisprun").empty()) << "falls back to the source tree";
}

}  // namespace
