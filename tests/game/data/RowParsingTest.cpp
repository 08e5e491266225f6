// The row-line format every table shares: fields, quotes, types, the messages of a refused
// line, and the compound-field helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/datatable/DataTable.h"
#include "framework/log/LogCapture.h"
#include "game/data/DRChapter.h"
#include "game/data/DRChariot.h"
#include "game/data/DRThreeToOne.h"
#include "game/data/DataRowParser.h"
#include "game/data/DataTableExtension.h"

namespace {

// One column of each type: "\t{Id}\t{remark}\t{Count int}\t{Rate float}\t{On bool}\t{Name string}".
struct TestRow {
    int32_t id = 0, count = 0;
    float rate = 0.f;
    bool on = false;
    std::string name;
    // Each call in the chain reads the next column, so the order of the calls is the column order
    // of the line. The layout decides whether field 2 is passed over as a remark before Count is
    // read. The error is copied out on success as well as on failure.
    bool Parse(std::string_view line, std::string& error, Korvane::DataRowParser::Layout layout) {
        Korvane::DataRowParser p(line, "DRTest", layout);
        p.Id(id).Int("Count", count).Float("Rate", rate).Bool("On", on).String("Name", name);
        error = p.Error();
        return !p.Failed();
    }
};

// A refused case is checked through ok and error alone, so its zero and empty values are fillers.
// An accepted case leaves error at its default, and the loop does not compare it.
struct LineCase {
    const char* label;
    std::string line;
    bool ok;
    int32_t id = 0, count = 0;
    float rate = 0.f;
    bool on = false;
    std::string name;
    std::string error = {};
};

using Layout = Korvane::DataRowParser::Layout;

TEST(GameDataRowParsing, LinesOfEveryShape) {
    // Fields count from 0, and field 0 is the empty text before the leading tab, so Id is field 1
    // and Count field 3. A line holding just 16, r and 5 therefore has 4 fields, and the first
    // missing one is field 4, Rate. Whole runs of quotes go from both ends: ""3"" reads as 3, and
    // "say "hi"" loses both closing quotes at once, which leaves say "hi. Messages name the row
    // once its id is read; a bad id leaves just the table name.
    const std::vector<LineCase> cases = {
        {"plain row", "\t1001\ta remark\t5\t2.5\tTrue\tScout", true, 1001, 5, 2.5f, true, "Scout"},
        {"quotes trimmed, inner quote kept", "\t\"7\"\t\"r\"\t\"\"3\"\"\t\"1.5\"\tfalse\t\"say \"hi\"\"", true, 7, 3, 1.5f, false,
         "say \"hi"},
        {"spaces are not trimmed", "\t8\tr\t3\t1\tTrue\t Two Words ", true, 8, 3, 1.f, true, " Two Words "},
        {"bools in any case, empty string", "\t9\t\t-4\t-0.25\ttRuE\t", true, 9, -4, -0.25f, true, ""},
        {"fields past the last column ignored", "\t10\tr\t1\t1e3\tFALSE\tx\textra\t\"more\"", true, 10, 1, 1000.f, false, "x"},
        {"int limits", "\t-2147483648\tr\t2147483647\t0\tfalse\tx", true, -2147483648, 2147483647, 0.f, false, "x"},
        {"bad int", "\t11\tr\t5x\t1\tTrue\tx", false, 0, 0, 0, false, "",
         "DRTest row 11: field 3 'Count' is not an int: '5x'."},
        {"int overflow", "\t12\tr\t2147483648\t1\tTrue\tx", false, 0, 0, 0, false, "",
         "DRTest row 12: field 3 'Count' is not an int: '2147483648'."},
        {"decimal comma", "\t13\tr\t1\t2,5\tTrue\tx", false, 0, 0, 0, false, "",
         "DRTest row 13: field 4 'Rate' is not a number: '2,5'."},
        {"nan is no number", "\t14\tr\t1\tnan\tTrue\tx", false, 0, 0, 0, false, "",
         "DRTest row 14: field 4 'Rate' is not a number: 'nan'."},
        {"bad bool", "\t15\tr\t1\t1\tyes\tx", false, 0, 0, 0, false, "",
         "DRTest row 15: field 5 'On' is not True or False: 'yes'."},
        {"too few fields", "\t16\tr\t5", false, 0, 0, 0, false, "",
         "DRTest row 16: field 4 'Rate' is missing (the line has 4 fields)."},
        {"no remark field", "\t17", false, 0, 0, 0, false, "", "DRTest row 17: field 2 'Remark' is missing (the line has 2 fields)."},
        {"bad id", "\tabc\tr\t1\t1\tTrue\tx", false, 0, 0, 0, false, "", "DRTest: field 1 'Id' is not an int: 'abc'."},
        {"empty id", "\t\tr\t1\t1\tTrue\tx", false, 0, 0, 0, false, "", "DRTest: field 1 'Id' is not an int: ''."},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.label);
        TestRow row;
        std::string error;
        // ASSERT leaves the whole test, so one wrong verdict also skips the cases after it. The
        // parser's message is printed to show why a good line was refused.
        ASSERT_EQ(row.Parse(c.line, error, Layout::WithRemark), c.ok) << error;
        // The row may be half filled after a refusal, so its values are not compared.
        if (!c.ok) {
            EXPECT_EQ(error, c.error);
            continue;
        }
        EXPECT_EQ(row.id, c.id);
        EXPECT_EQ(row.count, c.count);
        EXPECT_FLOAT_EQ(row.rate, c.rate);
        EXPECT_EQ(row.on, c.on);
        EXPECT_EQ(row.name, c.name);
    }
}

TEST(GameDataRowParsing, NoRemarkLayoutReadsDataFromFieldTwo) {
    TestRow row;
    std::string error;
    // Without a remark column Count moves to field 2, Rate to 3, On to 4 and Name to 5. Read with
    // the other layout, this line would lose its 3 as a remark and fail at Count on 0.5.
    ASSERT_TRUE(row.Parse("\t80001\t3\t0.5\tTrue\tCash Bag", error, Layout::NoRemark)) << error;
    EXPECT_EQ(row.id, 80001);
    EXPECT_EQ(row.count, 3);
    EXPECT_EQ(row.name, "Cash Bag");

    // A reward line with a remark would read the remark as its name.
    Korvane::DRThreeToOne reward;
    // ItemNum comes from field 5 and stays text, hence the comparison with "100"; CarLevel is the
    // last value, field 8.
    ASSERT_TRUE(reward.ParseDataRow("\t80001\tCash Bag\t+100 money\t1\t100\t1\t0\t0", {}));
    EXPECT_EQ(reward.Name(), "Cash Bag");
    EXPECT_EQ(reward.Description(), "+100 money");
    EXPECT_EQ(reward.ItemNum(), "100");
    EXPECT_EQ(reward.CarLevel(), 0);
}

TEST(GameDataRowParsing, TableSkipsHeadersAndStopsAtTheRefusedLineNamingFileLineAndColumn) {
    const std::string good = "\t10001\tstart\t1\t7.0\t0\t30001\t0\t300\t0\t70005\t31010\t1\t0\tScout\t70003\t31012\t70004\t31013"
                             "\t3\t3\t5\t8\t2\t10\t5\t3";
    // Field 8 ends in the letter O, not a zero, so the text 45O is no int although it looks like
    // one.
    const std::string bad = "\t10002\tnext\t2\t7.5\t0.05\t30002\t0.1\t45O\t0\t70005\t31010\t1\t2500\tRanger\t70003\t31012\t70004"
                            "\t31013\t3\t3\t5\t8\t2\t10\t5\t3";
    const std::string text = "#\tChariot\r\n#\tId\tRemark\tCarLevel\r\n\r\n" + good + "\r\n" + bad + "\r\n" + good;
    fw::DataTable<Korvane::DRChariot> table("Korvane.DRChariot", "", nullptr);
    // The capture has to exist before ParseData runs, because the column's message goes to the log
    // while the returned error carries the raw line, file and line number.
    fw::LogCapture capture(fw::LogLevel::Warning);
    std::string error;
    EXPECT_FALSE(table.ParseData(text, {}, error, "Assets/GameMain/Sources/DataTables/Chariot.txt"));
    EXPECT_EQ(error, "Can not parse data row string '" + bad + "'. ('Assets/GameMain/Sources/DataTables/Chariot.txt' line 5)");
    EXPECT_TRUE(capture.Contains(fw::LogLevel::Warning, "DRChariot row 10002: field 8 'MaxHP' is not an int: '45O'."));
    ASSERT_EQ(table.Count(), 1);  // rows before the bad line stay
    const auto* scout = table.GetDataRow(10001);
    ASSERT_NE(scout, nullptr);
    EXPECT_EQ(scout->WeaponId(), 30001);
    EXPECT_EQ(scout->CarName(), "Scout");
    EXPECT_FLOAT_EQ(scout->ObserveTime(), 3.f);
    // LastFailure is static and still holds the column and field after ParseData has returned.
    // Another refused line read before this point could replace them.
    EXPECT_EQ(Korvane::DataRowParser::LastFailure().column, "MaxHP");
    EXPECT_EQ(Korvane::DataRowParser::LastFailure().field, 8);
}

TEST(GameDataRowParsing, ChapterIdsComposeAndSplit) {
    struct Case {
        int map, chapter, stage, id;
    };
    // An id is 1000000 + map * 10000 + chapter * 100 + stage, so 2, 3, 4 gives 1020304. Each part
    // has two digits, which is why map 10 and chapter 10 with stage 8 give 1101008 and still split
    // cleanly.
    for (const Case c : {Case{0, 0, 0, 1000000}, Case{2, 3, 4, 1020304}, Case{1, 1, 8, 1010108}, Case{5, 6, 3, 1050603},
                         Case{10, 10, 8, 1101008}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Korvane::DRChapter::MakeId(c.map, c.chapter, c.stage), c.id);
        EXPECT_EQ(Korvane::DRChapter::MapIndexOf(c.id), c.map);
        EXPECT_EQ(Korvane::DRChapter::ChapterIndexOf(c.id), c.chapter);
        EXPECT_EQ(Korvane::DRChapter::StageIndexOf(c.id), c.stage);
    }
    Korvane::DRChapter row;
    // Chapter lines have no remark: the three indexes follow the id directly and the scene key is
    // field 5.
    ASSERT_TRUE(row.ParseDataRow("\t1020304\t2\t3\t4\tScene.Grass.Rest", {}));
    EXPECT_EQ(row.Id(), 1020304);
    EXPECT_EQ(row.SceneString(), "Scene.Grass.Rest");
}

TEST(GameDataRowParsing, CompoundFields) {
    using X = Korvane::DataTableExtension;
    // The helpers return a value that may be empty, so each result is asserted before it is
    // dereferenced.
    auto v3 = X::ParseVector3("1,2.5,-3");
    ASSERT_TRUE(v3);
    EXPECT_EQ(v3->x, 1.f);
    EXPECT_EQ(v3->y, 2.5f);
    EXPECT_EQ(v3->z, -3.f);
    auto v2 = X::ParseVector2("0.5,4");
    ASSERT_TRUE(v2);
    EXPECT_EQ(v2->y, 4.f);
    auto v4 = X::ParseVector4("1,2,3,4");
    ASSERT_TRUE(v4);
    EXPECT_EQ(v4->w, 4.f);
    auto q = X::ParseQuaternion("0,0,0,1");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->w, 1.f);
    // The last two numbers are a size, not a far corner; read as a corner, 30 and 40 would give a
    // width and height of 20.
    auto rect = X::ParseRect("10,20,30,40");
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->width, 30.f);
    EXPECT_EQ(rect->height, 40.f);
    auto color = X::ParseColor("1,0.5,0,1");
    ASSERT_TRUE(color);
    EXPECT_EQ(color->g, 0.5f);
    auto bytes = X::ParseColor32("255,0,128,64");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (Korvane::Color32{255, 0, 128, 64}));

    // Too few or too many parts, an empty part, a space, a letter, an empty text and a trailing
    // comma are each refused; no part falls back to 0.
    for (const char* bad : {"1,2", "1,2,3,4", "1,,3", "1, 2,3", "1,2,x", "", "1,2,3,"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(X::ParseVector3(bad));
    }
    // Each part must be a whole number from 0 to 255, and all four must be there: alpha has no
    // default.
    for (const char* bad : {"256,0,0,0", "-1,0,0,0", "1.5,0,0,0", "1,2,3"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(X::ParseColor32(bad));
    }
}

}  // namespace
