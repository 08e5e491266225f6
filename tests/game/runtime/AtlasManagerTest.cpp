// UI sprites by atlas and name: the drawn sprites load through the resource manager and the
// content overlay; a texture answer becomes a full-size sprite; misses answer none.

#include <memory>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/assets/AssetCache.h"
#include "engine/assets/OverlayAssetSource.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Texture2D.h"
#include "engine/render/RenderAssetLoaders.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/resource/ResourceComponent.h"
#include "game/runtime/AtlasManager.h"
#include "game/runtime/EditorAssetAsyncLoader.h"
#include "game/runtime/ResourceHelperAdaptor.h"

using Korvane::AtlasConfig;
using Korvane::AtlasManager;

namespace {

// Runs the atlas manager against the real content folders, with the resource component and the
// helper adaptor between them.
class AtlasManagerTest : public KorvaneTest::RuntimeTest {
protected:
    // The steps build on each other: the cache reads from the overlay, the loaders are registered
    // on the cache, and the resource component receives the cache before a test asks for an image.
    void SetUp() override {
        RuntimeTest::SetUp();
        content.AddFolder(KORVANE_CONTENT_DIR);
        content.AddFolder(KORVANE_GENERATED_CONTENT_DIR);
        cache = std::make_unique<eng::AssetCache>(content);
        eng::RegisterRenderAssetLoaders(*cache);
        eng::GameObject* framework = eng::GameObject::Create("Framework");
        framework->AddComponent<fw::FrameworkRoot>();
        framework->AddComponent<fw::ResourceComponent>()->SetAssetCache(cache.get());
        Korvane::ResourceHelper::Instance().Override<Korvane::ResourceHelperAdaptor>();
    }
    // The cache goes last because the resource component was given a plain pointer to it. The
    // manager is deleted first, so its made sprites and their count do not carry over into the
    // next test.
    void TearDown() override {
        AtlasManager::DeleteInstance();
        RuntimeTest::TearDown();
        cache.reset();
    }
    struct Answer {
        // Keeps "no answer yet" apart from "answered with no sprite", since the sprite is null in
        // both cases.
        bool arrived = false;
        eng::Sprite* sprite = nullptr;
        std::string name;
    };
    /// Asks for the image and steps frames until the answer arrives (at most 10).
    Answer Load(const AtlasConfig::Config& atlas, const std::string& name, bool* answeredInCall = nullptr) {
        Answer a;
        AtlasManager::Instance().LoadImageAsync(atlas, name, [&a](eng::Sprite* sprite, const std::string& imageName) {
            a.arrived = true;
            a.sprite = sprite;
            a.name = imageName;
        });
        // Read before the first frame step, so it is true only when the callback ran inside the
        // LoadImageAsync call itself.
        if (answeredInCall) *answeredInCall = a.arrived;
        for (int i = 0; i < 10 && !a.arrived; ++i) Step();
        EXPECT_TRUE(a.arrived) << name;
        return a;
    }

    eng::OverlayAssetSource content;
    std::unique_ptr<eng::AssetCache> cache;
};

TEST_F(AtlasManagerTest, ADrawnSpriteLoadsByAtlasAndNameThroughTheContentOverlay) {
    struct Case {
        const AtlasConfig::Config* atlas;
        const char* name;
        float width, height;
    } cases[] = {
        {AtlasConfig::Indexer("UIAtlas"), "Money.png", 160, 160},
        {AtlasConfig::Indexer("CarAndWeapon"), "10001.png", 256, 160},
        {AtlasConfig::Indexer("CarAndWeapon"), "2.png", 96, 96},
        {AtlasConfig::Indexer("Icons"), "Star.png", 64, 64},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.atlas, nullptr);
        SCOPED_TRACE(c.atlas->Name + "/" + c.name);
        // Starts as true so that the check below fails if Load does not write it.
        bool inCall = true;
        const Answer a = Load(*c.atlas, c.name, &inCall);
        EXPECT_FALSE(inCall) << "loads complete in a later frame";
        ASSERT_NE(a.sprite, nullptr);
        EXPECT_EQ(a.name, c.name);
        // The path joins the sources folder, the atlas path and the image name, for example
        // "Assets/GameMain/Sources/UI/UISprites/CarAndWeapon/10001.png".
        EXPECT_EQ(a.sprite->GetPath(), "Assets/GameMain/Sources/" + c.atlas->AtlasPath + "/" + c.name);
        EXPECT_FLOAT_EQ(a.sprite->rect.width, c.width);
        EXPECT_FLOAT_EQ(a.sprite->rect.height, c.height);
        ASSERT_NE(a.sprite->texture.Get(), nullptr);
        // For the 256 by 160 car image this is pixel (128, 80). An image of the right size that
        // decoded to nothing would pass the size checks but fail here.
        EXPECT_GT(a.sprite->texture->GetPixel(static_cast<int>(c.width) / 2, static_cast<int>(c.height) / 2).a, 0.5f)
            << "the sprite's middle is painted";
    }
    // The manager counts the sprites it builds itself; the four loads above arrived as sprites, so
    // it built none.
    EXPECT_EQ(AtlasManager::Instance().MadeSpriteCount(), 0u) << "sprites that arrive as sprites are passed as is";
}

// A failed load still calls back, with a null sprite and the requested name, so a caller waiting
// for several images can tell which one is absent. An unknown atlas name gives a null config.
TEST_F(AtlasManagerTest, AMissingImageAnswersNoneWithItsName) {
    const Answer a = Load(AtlasConfig::UIAtlas, "Skill.png");
    EXPECT_EQ(a.sprite, nullptr);
    EXPECT_EQ(a.name, "Skill.png");
    EXPECT_EQ(AtlasConfig::Indexer("Nope"), nullptr);
}

// A helper whose loads answer, at once, with one fixed asset.
class FixedAnswerHelper final : public Korvane::ResourceHelper {
public:
    // Both fields are static because Override takes just the type and the test does not hold the
    // helper object. They outlive a test, so the test that uses them sets them at its start.
    inline static eng::Asset* answer = nullptr;
    inline static std::vector<std::string> asked;

protected:
    std::shared_ptr<Korvane::BaseAssetAsyncLoader> LoadAssetAsync(const std::string& path,
                                                                  const std::type_info&) override {
        asked.push_back(path);
        // The loader is handed its asset on construction, so no file or cache is involved and the
        // test decides what kind of asset the manager receives.
        return std::make_shared<Korvane::EditorAssetAsyncLoader>(answer);
    }
};

// Covers the branch in which the load brings a plain texture and the manager has to wrap it in a
// sprite.
TEST_F(AtlasManagerTest, ATextureBecomesASpriteOfItsFullSizeMadeOnce) {
    Korvane::ResourceHelper::Instance().Override<FixedAnswerHelper>();
    // The unequal sides make swapped width and height visible: the sprite's rect must start at (0,
    // 0) and measure 48 by 20.
    eng::Texture2D texture(48, 20);
    FixedAnswerHelper::answer = &texture;
    FixedAnswerHelper::asked.clear();

    const Answer first = Load(AtlasConfig::CarAndWeapon, "10003.png");
    ASSERT_NE(first.sprite, nullptr);
    EXPECT_EQ(first.sprite->texture.Get(), &texture);
    EXPECT_FLOAT_EQ(first.sprite->rect.x, 0.f);
    EXPECT_FLOAT_EQ(first.sprite->rect.y, 0.f);
    EXPECT_FLOAT_EQ(first.sprite->rect.width, 48.f);
    EXPECT_FLOAT_EQ(first.sprite->rect.height, 20.f);
    EXPECT_FLOAT_EQ(first.sprite->pivot.x, 0.f);
    EXPECT_FLOAT_EQ(first.sprite->pivot.y, 0.f);
    // The list of asked paths below has two entries, so the second load does go to the helper
    // again. What is reused is the sprite made for that texture, not the load.
    EXPECT_EQ(Load(AtlasConfig::CarAndWeapon, "10003.png").sprite, first.sprite) << "one sprite per texture";
    // The helper receives the path without the "Assets/GameMain/Sources/" prefix that the finished
    // sprites carry.
    EXPECT_EQ(FixedAnswerHelper::asked, (std::vector<std::string>{"UI/UISprites/CarAndWeapon/10003.png",
                                                                  "UI/UISprites/CarAndWeapon/10003.png"}));

    // A text asset is neither a sprite nor a texture, so the manager has nothing to show and
    // answers null.
    eng::TextAsset text("Note", "not an image");
    FixedAnswerHelper::answer = &text;
    EXPECT_EQ(Load(AtlasConfig::UIAtlas, "Note.png").sprite, nullptr) << "anything else reads as none";
    // The static pointer would otherwise keep the address of a local asset after this test ends.
    FixedAnswerHelper::answer = nullptr;
}

// Adds nothing to the base class; a routine needs a live behaviour on an object to run on.
class Runner final : public eng::Behaviour {};

// Unlike LoadImageAsync, this form passes on a generic asset, so the caller has to find out its
// type, as the cast below does.
TEST_F(AtlasManagerTest, TheRoutineFormHandsOverTheRawAssetAndReportsProgress) {
    Runner* runner = eng::GameObject::Create("Runner")->AddComponent<Runner>();
    eng::Asset* got = nullptr;
    bool called = false;
    std::vector<float> progress;
    runner->StartRoutine(AtlasManager::Instance().CoLoadImageAsync(
        AtlasConfig::UIAtlas, "Shield.png", [&](float p) { progress.push_back(p); },
        [&](eng::Asset* asset) {
            called = true;
            got = asset;
        }));
    // The routine advances with the frames, so the callbacks need several steps before their
    // results can be checked.
    Steps(6);
    ASSERT_TRUE(called);
    ASSERT_NE(dynamic_cast<eng::Sprite*>(got), nullptr);
    EXPECT_EQ(got->GetPath(), "Assets/GameMain/Sources/UI/UISprites/UIAtlas/Shield.png");
    // At least one progress value must arrive; their number and size are left open.
    EXPECT_FALSE(progress.empty());
}

}  // namespace
