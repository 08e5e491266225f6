// The UI-form stub: the main font follows the asset's life; group hooks hear their depth.

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/base/Registry.h"
#include "framework/uiform/UIComponent.h"

namespace {

// Ownership of the helper moves to the component, so it reports through a pointer to an int that
// stays with the test.
struct DepthHelper : fw::IUIGroupHelper {
    explicit DepthHelper(int* seen) : depth(seen) {}
    void SetDepth(int d) override { *depth = d; }
    int* depth;
};

}  // namespace

TEST(UIComponentTest, MainFontReadsEmptyOnceItsAssetIsUnloadedAndGroupsHearTheirDepth) {
    eng::MemoryAssetSource source;
    source.Add("Fonts/MainFont.txt", "font");
    eng::AssetCache cache{source};
    eng::World world;
    auto* ui = eng::GameObject::Create("Framework")->AddComponent<fw::UIComponent>();
    EXPECT_EQ(fw::Registry::Get<fw::UIComponent>(), ui);

    eng::Asset* font = cache.LoadNow<eng::TextAsset>("Fonts/MainFont.txt");
    ui->SetMainFont(font);
    EXPECT_EQ(ui->GetMainFont(), font);
    // Gives up the test's reference, so the unload can drop the font. The component must not keep
    // it alive, and its getter must turn null without another SetMainFont.
    cache.Release(font);
    cache.UnloadUnused();
    EXPECT_EQ(ui->GetMainFont(), nullptr);

    // Starts at a value no group uses, so 3 can only come from the helper call made while the
    // group is added.
    int depth = -1;
    EXPECT_TRUE(ui->AddUIGroup("Default", 3, std::make_unique<DepthHelper>(&depth)));
    EXPECT_EQ(depth, 3);
    // A name already in use is refused, and the first depth stays.
    EXPECT_FALSE(ui->AddUIGroup("Default", 4));
    EXPECT_EQ(ui->GetUIGroupDepth("Default"), 3);
    EXPECT_FALSE(ui->HasUIGroup("Other"));
}
