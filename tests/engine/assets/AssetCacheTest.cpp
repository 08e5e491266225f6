// Loading by name and type: cached once, async completion in a later Update, release/unload.

#include <gtest/gtest.h>

#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Ref.h"

namespace {

class AssetCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cache is built on a reference to the source, so the source is declared first and
        // outlives it.
        source.Add("Configs/Default.txt", "Scene.Menu\tmenu\tMenu");
        source.Add("Entities/Crate.tmpl.json", R"({"format": "template/1", "objects": [{"name": "Crate"}]})");
        source.Add("Entities/Broken.tmpl.json", "{\"format\": \"template/1\",\n \"objects\": [}");
    }
    eng::MemoryAssetSource source;
    eng::AssetCache cache{source};
};

TEST_F(AssetCacheTest, LoadNowCachesByNameAndType) {
    auto* text = cache.LoadNow<eng::TextAsset>("Configs/Default.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Scene.Menu\tmenu\tMenu");
    EXPECT_EQ(text->GetPath(), "Configs/Default.txt");
    // The same pointer, not an equal copy: a second load hands out the cached object.
    EXPECT_EQ(cache.LoadNow<eng::TextAsset>("Configs/Default.txt"), text);
    // The base type picks the kind by name.
    EXPECT_NE(dynamic_cast<eng::Template*>(cache.LoadNow("Entities/Crate.tmpl.json", typeid(eng::Asset))), nullptr);

    eng::LoadReport report;
    report.SetLogging(false);
    EXPECT_EQ(cache.LoadNow<eng::Template>("Entities/Broken.tmpl.json", &report), nullptr);
    ASSERT_TRUE(report.HasErrors());
    // rfind with position 0 can match at the start alone, so this tests that the message begins
    // with file, line and column.
    EXPECT_EQ(report.Messages()[0].ToString().rfind("Entities/Broken.tmpl.json: line 2, column 14: malformed JSON", 0), 0u)
        << report.ToString();
    EXPECT_EQ(cache.LoadNow<eng::TextAsset>("../Configs/Default.txt", &report), nullptr);
}

TEST_F(AssetCacheTest, LoadAsyncCompletesInALaterUpdate) {
    std::vector<std::string> done;
    // The callbacks capture locals by reference, which works because both Update calls happen
    // before the test returns.
    cache.LoadAsync("Configs/Default.txt", typeid(eng::TextAsset), [&](eng::Asset* asset, const std::string& error) {
        done.push_back(asset ? "ok " + asset->GetPath() : "failed");
        EXPECT_TRUE(error.empty());
        // Requested from a completion: waits for the next Update.
        cache.LoadAsync("Nope.txt", typeid(eng::TextAsset), [&](eng::Asset* missing, const std::string& why) {
            done.push_back(missing ? "ok" : "failed: " + why);
        });
    });
    // Even with the data already in memory, nothing completes inside the LoadAsync call itself.
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(cache.PendingCount(), 1u);
    cache.Update();
    // One entry proves that the request made during this Update was not served by the same Update.
    EXPECT_EQ(done, (std::vector<std::string>{"ok Configs/Default.txt"}));
    cache.Update();
    ASSERT_EQ(done.size(), 2u);
    EXPECT_NE(done[1].find("Nope.txt: no file"), std::string::npos) << done[1];
}

TEST_F(AssetCacheTest, UnloadUnusedDestroysReleasedAssetsOnly) {
    auto* held = cache.LoadNow<eng::TextAsset>("Configs/Default.txt");
    auto* released = cache.LoadNow<eng::Template>("Entities/Crate.tmpl.json");
    // These refs watch the assets without holding them: a ref turns false once its asset is
    // destroyed.
    eng::Ref<eng::Asset> heldRef(held), releasedRef(released);
    // Each LoadNow counts as a holder until Release. The text asset is not released, so the unload
    // below takes one asset, not two.
    cache.Release(released);
    EXPECT_EQ(cache.UnloadUnused(), 1u);
    EXPECT_TRUE(heldRef);
    EXPECT_FALSE(releasedRef);
    EXPECT_FALSE(cache.IsCached("Entities/Crate.tmpl.json", typeid(eng::Template)));
    // Pinned by a content reference: kept even with no holder.
    std::string error;
    // The template was just unloaded, so this loads it afresh, this time pinned and with no
    // Release due.
    eng::Ref<eng::Asset> pinned(cache.ResolveAsset("Entities/Crate.tmpl.json", typeid(eng::Template), error));
    EXPECT_EQ(cache.UnloadUnused(), 0u);
    EXPECT_TRUE(pinned);
}

}  // namespace
