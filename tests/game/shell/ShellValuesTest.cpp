// The shell's pure rules: compact money text, build-info reading, and how stored map and
// chapter indices become chapter rows.

#include <gtest/gtest.h>

#include <string>

#include "game/data/DRChapter.h"
#include "game/shell/BuildInfo.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ProcedureMenu.h"

using Korvane::GameEntry;

TEST(GetKMBString, IntegerAndFloatForms) {
    struct Case {
        int value;
        const char* text;
    };
    // Integers up to 1000, negative ones included, are printed in full. Above that the value is
    // divided by 1000 and cut, not rounded, to two decimals: 1099 gives 1.09K and 999999 gives
    // 999.99K. There is no larger unit, so 1234567 stays 1234.56K.
    for (const Case& c : {Case{0, "0"}, Case{-5000, "-5000"}, Case{999, "999"}, Case{1000, "1000"}, Case{1001, "1.00K"},
                          Case{1099, "1.09K"}, Case{12345, "12.34K"}, Case{999999, "999.99K"},
                          Case{1234567, "1234.56K"}})
        EXPECT_EQ(GameEntry::GetKMBString(c.value), c.text) << c.value;

    struct FloatCase {
        float value;
        const char* text;
    };
    // The float form differs at the limit: 1000 already becomes 1.00K, while the integer 1000 does
    // not. Smaller values keep one decimal. Large ones are held to the int range, so 1e12 becomes
    // 2147483647 and prints as 2147483.64K.
    for (const FloatCase& c : {FloatCase{999.9f, "999.9"}, FloatCase{0.5f, "0.5"}, FloatCase{1000.f, "1.00K"},
                               FloatCase{12345.9f, "12.34K"}, FloatCase{1e12f, "2147483.64K"}})
        EXPECT_EQ(GameEntry::GetKMBString(c.value), c.text) << c.value;
}

TEST(BuildInfo, ReadsMembersAndDerivesUrls) {
    std::string error;
    // IsIntranet selects which base URL Url() returns, and CheckVersionUrl() appends VersionUrl to
    // it as it is, so the slash between them comes from the base. A member the class does not know
    // is skipped without an error.
    auto intranet = Korvane::BuildInfo::FromJson(
        R"({"GameVersion": "1.2", "InternalGameVersion": 7, "IsIntranet": true, "IntranetUrl": "http://in/",
            "ExtranetUrl": "https://out/", "VersionUrl": "v.json", "Unknown": [1]})",
        error);
    ASSERT_TRUE(intranet) << error;
    EXPECT_EQ(intranet->GameVersion, "1.2");
    EXPECT_EQ(intranet->InternalGameVersion, 7);
    EXPECT_EQ(intranet->Url(), "http://in/");
    EXPECT_EQ(intranet->CheckVersionUrl(), "http://in/v.json");

    // Members may be left out. Without IsIntranet the extranet URL is the one used.
    auto extranet = Korvane::BuildInfo::FromJson(R"({"ExtranetUrl": "https://out/"})", error);
    ASSERT_TRUE(extranet);
    EXPECT_EQ(extranet->Url(), "https://out/");

    // In order: empty text, a cut-off object, an array at the top level, text for a bool, and a
    // fraction for an integer. The error is cleared in each round so that an old message cannot
    // satisfy the check.
    for (const char* bad : {"", "{", "[1, 2]", R"({"IsIntranet": "yes"})", R"({"InternalGameVersion": 1.5})"}) {
        error.clear();
        EXPECT_FALSE(Korvane::BuildInfo::FromJson(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(StoredProgress, IndicesAboveTenLandOnAuthoredMaps) {
    struct Case {
        int stored;
        int read;
    };
    // Indices up to 10 are kept. Higher ones cycle through 5 to 10, which is 5 + (n - 11) % 6: 16
    // gives 10, 17 starts again at 5, and 1000 gives 5 + 989 % 6 = 10.
    for (const Case& c : {Case{0, 0}, Case{10, 10}, Case{11, 5}, Case{12, 6}, Case{16, 10}, Case{17, 5}, Case{22, 10},
                          Case{23, 5}, Case{1000, 10}})
        EXPECT_EQ(Korvane::ProcedureMenu::NormalizeIndex(c.stored), c.read) << c.stored;
    // Every stored value reads as an index that has chapter rows (maps 0..10).
    for (int stored = 0; stored < 200; ++stored) {
        const int read = Korvane::ProcedureMenu::NormalizeIndex(stored);
        EXPECT_GE(read, 0);
        EXPECT_LE(read, 10);
    }
}

TEST(StoredProgress, ChapterRowIds) {
    struct Case {
        int map, chapter, stage;
        int id;
    };
    // An id is 1000000 + map * 10000 + chapter * 100 + stage, built from the normalised indices.
    // Stored 11 and 12 with stage 3 read as 5 and 6, giving 1050603. The last row shows that a map
    // and chapter of 10 still fit their two digits.
    for (const Case& c : {Case{0, 0, 0, 1000000}, Case{1, 1, 8, 1010108}, Case{11, 12, 3, 1050603}, Case{17, 23, 2, 1050502},
                          Case{10, 10, 8, 1101008}}) {
        const int id = Korvane::DRChapter::MakeId(Korvane::ProcedureMenu::NormalizeIndex(c.map),
                                                  Korvane::ProcedureMenu::NormalizeIndex(c.chapter), c.stage);
        EXPECT_EQ(id, c.id) << c.map << "/" << c.chapter << "/" << c.stage;
    }
}
