// The resource manager: loads complete in a later framework update, by priority, and never
// reach outside the content root.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetCache.h"
#include "engine/assets/ContentRoot.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/resource/ResourceComponent.h"

namespace {

// A content root on disk that records every name it is asked about.
class WatchedRoot final : public eng::IAssetSource {
public:
    explicit WatchedRoot(std::filesystem::path root) : m_root(std::move(root)) {}
    bool ReadText(std::string_view name, std::string& out, std::string& error) const override {
        // Noted before the call is passed on, so a lookup that fails leaves a trace too.
        touched.emplace_back(name);
        return m_root.ReadText(name, out, error);
    }
    bool Exists(std::string_view name) const override {
        touched.emplace_back(name);
        return m_root.Exists(name);
    }
    // Mutable because the source interface makes its lookups const, yet they have to record the
    // name.
    mutable std::vector<std::string> touched;

private:
    eng::ContentRoot m_root;
};

struct Tag : fw::Referenceable {};

class ResourceComponentTest : public ::testing::Test {
protected:
    // Builds a content root with two files and puts a third file beside it, outside the root. That
    // file really exists, so a refused name pointing to it cannot be mistaken for a missing file.
    // The source, the cache and the world are then made in the order in which they depend on each
    // other.
    void SetUp() override {
        base = std::filesystem::temp_directory_path() / ("korvane-resource-" + std::to_string(::getpid()));
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "content" / "Configs");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(base / "content" / "Configs" / "Default.txt") << "value";
        std::ofstream(base / "content" / "Configs" / "Second.txt") << "second";
        std::ofstream(base / "secret.txt") << "outside the root";
        source = std::make_unique<WatchedRoot>(base / "content");
        cache = std::make_unique<eng::AssetCache>(*source);
        world = std::make_unique<eng::World>();
        auto* go = eng::GameObject::Create("Framework");
        go->AddComponent<fw::FrameworkRoot>();
        resource = go->AddComponent<fw::ResourceComponent>();
        resource->SetAssetCache(cache.get());
    }
    // The world goes first because its resource component holds a plain pointer to the cache. The
    // cache follows while the source it was built on still exists; the source is destroyed with
    // the fixture.
    void TearDown() override {
        world.reset();
        cache.reset();
        std::filesystem::remove_all(base);
    }
    // Callbacks that log "<kind> <name> ..." into `log`.
    fw::LoadAssetCallbacks Logging() {
        fw::LoadAssetCallbacks c;
        c.success = [this](const std::string& name, eng::Asset* asset, float, const fw::UserData& u) {
            // Another kind of asset gives null here and is logged as "?", so the log also shows
            // that the right type arrived.
            auto* text = dynamic_cast<eng::TextAsset*>(asset);
            log.push_back("success " + name + " " + (text ? text->text : "?"));
            // Overwritten by each success or failure, so it holds the data of the last load to
            // finish.
            lastData = u;
            lastAsset = asset;
        };
        c.failure = [this](const std::string& name, fw::LoadResourceStatus status, const std::string& message, const fw::UserData& u) {
            log.push_back("failure " + name + " " + std::string(fw::LoadResourceStatusName(status)));
            lastMessage = message;
            lastData = u;
        };
        c.update = [this](const std::string& name, float progress, const fw::UserData&) {
            // Progress is a fraction, so a finished load at 1.0 is logged as 100.
            log.push_back("update " + name + " " + std::to_string(static_cast<int>(progress * 100)));
        };
        return c;
    }
    void Step() { world->Step(1 / 60.f); }

    std::filesystem::path base;
    std::unique_ptr<WatchedRoot> source;
    std::unique_ptr<eng::AssetCache> cache;
    std::unique_ptr<eng::World> world;
    fw::ResourceComponent* resource = nullptr;
    std::vector<std::string> log;
    fw::UserData lastData;
    eng::Asset* lastAsset = nullptr;
    std::string lastMessage;
};

}  // namespace

TEST_F(ResourceComponentTest, LoadsCompleteInALaterUpdateHighestPriorityFirst) {
    auto tag = std::make_shared<Tag>();
    // The load with the lower priority is asked first, so plain request order would give the
    // opposite log.
    resource->LoadAsset<eng::TextAsset>("Configs/Second.txt", 10, Logging());
    resource->LoadAsset<eng::TextAsset>("Configs/Default.txt", 50, Logging(), tag);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(resource->LoadingAssetCount(), 2u);
    Step();
    // A single step completes both loads, and each one reports its progress before its success.
    EXPECT_EQ(log, (std::vector<std::string>{"update Configs/Default.txt 100", "success Configs/Default.txt value",
                                             "update Configs/Second.txt 100", "success Configs/Second.txt second"}));
    EXPECT_EQ(lastData, nullptr);  // the last one (priority 10) had no user data

    // A load asked from a callback waits for the next update.
    log.clear();
    fw::LoadAssetCallbacks chained = Logging();
    // Replaces only the success callback; the progress line in the expected log still comes from
    // the logging set.
    chained.success = [&](const std::string&, eng::Asset*, float, const fw::UserData&) {
        log.push_back("first");
        resource->LoadAsset<eng::TextAsset>("Configs/Second.txt", 0, Logging(), tag);
    };
    resource->LoadAsset<eng::TextAsset>("Configs/Default.txt", 0, chained);
    Step();
    // The load asked for by the callback has logged nothing yet, not even progress.
    EXPECT_EQ(log, (std::vector<std::string>{"update Configs/Default.txt 100", "first"}));
    Step();
    EXPECT_EQ(log.back(), "success Configs/Second.txt second");
    EXPECT_EQ(lastData, tag);
}

TEST_F(ResourceComponentTest, NamesOutsideTheContentRootFailWithoutTouchingTheDisk) {
    // Among these are a climb out of the root, a climb hidden behind a valid folder, an absolute
    // path and a backslash as separator.
    const std::vector<std::string> refused = {"../secret.txt", "Configs/../../secret.txt", (base / "secret.txt").string(),
                                              "Configs\\Default.txt", ""};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        log.clear();
        // Cleared for each name, so the check below sees only the lookups made for this one.
        source->touched.clear();
        resource->LoadAsset<eng::TextAsset>(name, 0, Logging());
        Step();
        EXPECT_EQ(log, (std::vector<std::string>{"failure " + name + " NotExist"}));
        EXPECT_NE(lastMessage.find(name), std::string::npos) << lastMessage;
        // The source was not asked at all, so the name is turned down before any lookup, both in
        // the load and in the step.
        EXPECT_TRUE(source->touched.empty());
        EXPECT_FALSE(resource->HasAsset(name));
    }
    log.clear();
    // A well-formed name without a file gets the same status as a refused one.
    resource->LoadAsset<eng::TextAsset>("Configs/Missing.txt", 0, Logging());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"failure Configs/Missing.txt NotExist"}));
    // Shows that HasAsset does find a valid name, so the false results above mean something.
    EXPECT_TRUE(resource->HasAsset("Configs/Default.txt"));
}

TEST_F(ResourceComponentTest, BadContentAndAMissingCacheFailWithTheirStatus) {
    // The array is closed with a brace, so the file exists and can be read but does not parse.
    // This has to give a different status from a missing file.
    std::ofstream(base / "content" / "Broken.tmpl.json") << "{\"format\": \"template/1\", \"objects\": [}";
    resource->LoadAsset<eng::Template>("Broken.tmpl.json", 0, Logging());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"failure Broken.tmpl.json AssetError"}));
    EXPECT_NE(lastMessage.find("malformed JSON"), std::string::npos) << lastMessage;

    log.clear();
    // The file asked for next exists and its name is valid, so the failure can only come from the
    // absent cache.
    resource->SetAssetCache(nullptr);
    resource->LoadAsset<eng::TextAsset>("Configs/Default.txt", 0, Logging());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"failure Configs/Default.txt NotReady"}));
}

TEST_F(ResourceComponentTest, UnloadGivesTheReferenceBack) {
    resource->LoadAsset<eng::TextAsset>("Configs/Default.txt", 0, Logging());
    Step();
    ASSERT_NE(lastAsset, nullptr);
    // The finished load holds one reference for the caller, so there is nothing to free yet.
    EXPECT_EQ(resource->UnloadUnusedAssets(), 0u);  // still held by the caller
    resource->UnloadAsset(lastAsset);
    // UnloadAsset only gave the reference back; it is this call that removes the asset, and it
    // returns how many were removed.
    EXPECT_EQ(resource->UnloadUnusedAssets(), 1u);
    // Cached entries are looked up by name together with asset type.
    EXPECT_FALSE(cache->IsCached("Configs/Default.txt", typeid(eng::TextAsset)));
}

TEST_F(ResourceComponentTest, InitAndTheUpdateFlowAnswerInALaterUpdateWithNothingToUpdate) {
    EXPECT_EQ(resource->Mode(), fw::ResourceMode::Package);
    resource->SetCurrentVariant("zh-cn");
    EXPECT_EQ(resource->CurrentVariant(), "zh-cn");
    std::vector<std::string> answers;
    resource->InitResources([&] { answers.push_back("init"); });
    // Answers through its return value and takes no callback, so it adds nothing to the list of
    // answers.
    EXPECT_EQ(resource->CheckVersionList(7), fw::CheckVersionListResult::Updated);
    resource->UpdateVersionList([&](bool ok) { answers.push_back(ok ? "list" : "list failed"); });
    resource->CheckResources([&](const fw::CheckResourcesResult& r) {
        answers.push_back("check " + std::to_string(r.updateCount) + " " + std::to_string(r.updateTotalLength));
    });
    resource->UpdateResources([&](bool ok) { answers.push_back(ok ? "update" : "update failed"); });
    // Four callbacks have been handed over and none has run: the calls only note the request.
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(resource->ResourcesInitialized());
    Step();
    // One step gives all the answers in the order of the calls. "check 0 0" means no resources to
    // update and a total length of zero.
    EXPECT_EQ(answers, (std::vector<std::string>{"init", "list", "check 0 0", "update"}));
    // The flag was still false right after InitResources returned; it turns true with the step
    // that delivers the answer.
    EXPECT_TRUE(resource->ResourcesInitialized());
}
