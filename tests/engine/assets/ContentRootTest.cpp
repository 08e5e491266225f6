// Asset names stay under their root; both sources read what they hold and refuse the rest.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/ContentRoot.h"
#include "engine/assets/MemoryAssetSource.h"

namespace {

class AssetSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture don't share a directory or
        // remove each other's files.
        root = std::filesystem::temp_directory_path() /
               ("korvane_content_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "Assets/Data");
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a test reads them.
        std::ofstream(root / "Assets/Data/Table.txt") << "1\tone\n";
        // Lies one level above Assets, the root used by the refusal test, so a name that climbed
        // out would find a real file there.
        std::ofstream(root / "secret.txt") << "outside";
        memory.Add("Assets/Data/Table.txt", "1\tone\n");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
    eng::MemoryAssetSource memory;
};

TEST_F(AssetSourceTest, ReadsFilesUnderTheRoot) {
    eng::ContentRoot content(root);
    // Both sources go through the same checks by way of the interface, and the file and the memory
    // entry hold the same text.
    for (const eng::IAssetSource* source : {static_cast<const eng::IAssetSource*>(&content),
                                            static_cast<const eng::IAssetSource*>(&memory)}) {
        std::string text, error;
        ASSERT_TRUE(source->ReadText("Assets/Data/Table.txt", text, error)) << error;
        EXPECT_EQ(text, "1\tone\n");
        EXPECT_TRUE(source->Exists("Assets/Data/Table.txt"));
        // The leading "./" is required to work for the content root; the memory source is exempt
        // from this check.
        EXPECT_TRUE(source->Exists("./Assets/Data/Table.txt") || source == &memory);
        EXPECT_FALSE(source->ReadText("Assets/Data/Missing.txt", text, error));
        EXPECT_NE(error.find("no file"), std::string::npos) << error;
        EXPECT_NE(error.find("Missing.txt"), std::string::npos) << error;
    }
}

TEST_F(AssetSourceTest, RefusesNamesThatLeaveTheRoot) {
    eng::ContentRoot content(root / "Assets");
    struct Case {
        const char* name;
        const char* reason;
    };
    // "Data/../../secret.txt" starts inside the root: Data, back to Assets, then out to where
    // secret.txt lies. Looking at the first part of a name is therefore not enough. A backslash is
    // refused as such, whatever the platform makes of it.
    const Case cases[] = {
        {"../secret.txt", "'..'"},     {"Data/../../secret.txt", "'..'"}, {"..", "'..'"},
        {"/etc/passwd", "absolute"},   {"", "empty"},                     {"Data\\..\\..\\secret.txt", "backslash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const eng::IAssetSource* source : {static_cast<const eng::IAssetSource*>(&content),
                                                static_cast<const eng::IAssetSource*>(&memory)}) {
            // A marker value: a refused read must leave the caller's text as it was.
            std::string text = "untouched", error;
            EXPECT_FALSE(source->ReadText(c.name, text, error));
            EXPECT_EQ(text, "untouched");
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            EXPECT_FALSE(source->Exists(c.name));
        }
    }
    // The memory source applies the rule when a name is added, too.
    EXPECT_FALSE(memory.Add("../x", "no"));
    // A name merely containing dots is fine.
    std::string text, error;
    // Two dots inside a name are no parent step, so the check must compare whole path parts rather
    // than search for "..".
    std::ofstream(root / "Assets/a..b.txt") << "ok";
    EXPECT_TRUE(content.ReadText("a..b.txt", text, error)) << error;
}

}  // namespace
