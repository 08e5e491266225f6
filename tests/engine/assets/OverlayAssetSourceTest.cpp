/*
 * Checks that stacked asset sources answer a name from the earliest layer holding it and fall
 * through to later layers for the rest. A fixture overlaps two in-memory sources on one name, so
 * the text read back shows which layer answered. Refused reads are judged by their error text, and
 * a last test hands over a layer by unique_ptr.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/OverlayAssetSource.h"

namespace {

// Authored content over generated content: the first layer holding a name serves it.
struct Layers {
    Layers() {
        authored.Add("Sounds/a.ogg", "authored a");
        generated.Add("Sounds/a.ogg", "generated a");
        generated.Add("Sounds/b.ogg", "generated b");
        overlay.AddLayer(authored, "content");
        overlay.AddLayer(generated, "build/content-generated");
    }
    // Members are destroyed in reverse order of declaration, so both sources outlive the overlay
    // they were added to.
    eng::MemoryAssetSource authored, generated;
    eng::OverlayAssetSource overlay;
};

TEST(OverlayAssetSource, FirstLayerWinsAndLaterLayersFillIn) {
    Layers l;
    std::string text, error;
    ASSERT_TRUE(l.overlay.ReadText("Sounds/a.ogg", text, error)) << error;
    EXPECT_EQ(text, "authored a");
    ASSERT_TRUE(l.overlay.ReadText("Sounds/b.ogg", text, error)) << error;
    EXPECT_EQ(text, "generated b");
    EXPECT_EQ(l.overlay.LayerOf("Sounds/a.ogg"), 0);
    EXPECT_EQ(l.overlay.LayerOf("Sounds/b.ogg"), 1);
    EXPECT_TRUE(l.overlay.Exists("Sounds/b.ogg"));
    EXPECT_FALSE(l.overlay.Exists("Sounds/c.ogg"));
}

TEST(OverlayAssetSource, ErrorsNameEveryLayerAndRefuseBadNames) {
    Layers l;
    std::string text, error;
    EXPECT_FALSE(l.overlay.ReadText("Sounds/c.ogg", text, error));
    EXPECT_EQ(error, "no file 'Sounds/c.ogg' in content or build/content-generated");
    EXPECT_FALSE(l.overlay.ReadText("../secret.txt", text, error));
    EXPECT_NE(error.find(".."), std::string::npos) << error;
    EXPECT_FALSE(l.overlay.Exists("../secret.txt"));

    // With no layers there are no labels to list, so the error has its own wording instead of the
    // "no file ... in ..." form.
    eng::OverlayAssetSource empty;
    EXPECT_FALSE(empty.ReadText("a.txt", text, error));
    EXPECT_NE(error.find("none configured"), std::string::npos) << error;
}

TEST(OverlayAssetSource, OwnsLayersItIsGiven) {
    eng::OverlayAssetSource overlay;
    auto layer = std::make_unique<eng::MemoryAssetSource>();
    layer->Add("x.txt", "x");
    overlay.AddLayer(std::move(layer), "memory");
    std::string text, error;
    ASSERT_TRUE(overlay.ReadText("x.txt", text, error)) << error;
    EXPECT_EQ(text, "x");
    EXPECT_EQ(overlay.LayerCount(), 1u);
}

}  // namespace
