// The core's pure rules: compact money text and build-info reading.

#include <gtest/gtest.h>

#include <string>

#include "game/core/BuildInfo.h"
#include "game/core/GameEntry.h"

using Korvane::GameEntry;

TEST(GetKMBString, IntegerAndFloatForms) {
    struct Case {
        int value;
        const char* text;
    };
    // Values up to 1000 and negative ones are printed whole. Above that the value is divided by
    // 1000 and cut, not rounded, to two decimals: 1099 gives 1.09K and 999999 gives 999.99K. There
    // is no larger unit.
    for (const Case& c : {Case{0, "0"}, Case{-5000, "-5000"}, Case{999, "999"}, Case{1000, "1000"}, Case{1001, "1.00K"},
                          Case{1099, "1.09K"}, Case{12345, "12.34K"}, Case{999999, "999.99K"},
                          Case{1234567, "1234.56K"}})
        EXPECT_EQ(GameEntry::GetKMBString(c.value), c.text) << c.value;

    struct FloatCase {
        float value;
        const char* text;
    };
    // Unlike the integer form, exactly 1000 is already shortened. The fraction is dropped first,
    // and 1e12 is held at the largest int, 2147483647, giving 2147483.64K.
    for (const FloatCase& c : {FloatCase{999.9f, "999.9"}, FloatCase{0.5f, "0.5"}, FloatCase{1000.f, "1.00K"},
                               FloatCase{12345.9f, "12.34K"}, FloatCase{1e12f, "2147483.64K"}})
        EXPECT_EQ(GameEntry::GetKMBString(c.value), c.text) << c.value;
}

TEST(BuildInfo, ReadsMembersAndDerivesUrls) {
    std::string error;
    // The unknown member is ignored. The intranet flag picks the base address, and VersionUrl is
    // appended without a separator.
    auto intranet = Korvane::BuildInfo::FromJson(
        R"({"GameVersion": "1.2", "InternalGameVersion": 7, "IsIntranet": true, "IntranetUrl": "http://in/",
            "ExtranetUrl": "https://out/", "VersionUrl": "v.json", "Unknown": [1]})",
        error);
    ASSERT_TRUE(intranet) << error;
    EXPECT_EQ(intranet->GameVersion, "1.2");
    EXPECT_EQ(intranet->InternalGameVersion, 7);
    EXPECT_EQ(intranet->Url(), "http://in/");
    EXPECT_EQ(intranet->CheckVersionUrl(), "http://in/v.json");

    // Absent members keep their defaults; the flag is then false.
    auto extranet = Korvane::BuildInfo::FromJson(R"({"ExtranetUrl": "https://out/"})", error);
    ASSERT_TRUE(extranet);
    EXPECT_EQ(extranet->Url(), "https://out/");

    // Broken JSON, a non-object and wrongly typed members must each fail with a reason.
    for (const char* bad : {"", "{", "[1, 2]", R"({"IsIntranet": "yes"})", R"({"InternalGameVersion": 1.5})"}) {
        error.clear();
        EXPECT_FALSE(Korvane::BuildInfo::FromJson(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}
