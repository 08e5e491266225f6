// The analytics table text, byte for byte: every kind of value, and the table's own layout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/JsonExtension.h"
#include "game/services/JsonUtil.h"

namespace {

using Korvane::JsonExtension;
using Korvane::JsonTable;
using Korvane::JsonUtil;
using Korvane::JsonValue;

// Pins the exact text written for single values and for whole tables. Values go through a
// serializer that appends to a given string, tables through a call that returns a new one. Both
// are compared as plain strings, so a changed blank or key order fails a test even where a JSON
// parser would see no difference.
struct ValueCase {
    const char* name;
    JsonValue value;
    std::string text;
};

TEST(JsonUtilTest, EachKindOfValueHasItsText) {
    // Floats get the shortest text that reads back as the same float, so 0.1f gives 0.1 without
    // the extra digits of its double value, and 3.f gives 3 without a decimal point. 4000000000
    // lies above 2147483647, the largest 32-bit int, so it would come out wrong if stored as one.
    const std::vector<ValueCase> cases = {
        {"null", JsonValue(), "null"},
        {"float", JsonValue(1.5f), "1.5"},
        {"float shortest round trip", JsonValue(0.1f), "0.1"},
        {"whole float", JsonValue(3.f), "3"},
        {"negative int", JsonValue(-42), "-42"},
        {"unsigned above int range", JsonValue(4000000000u), "4000000000"},
        {"true", JsonValue(true), "true"},
        {"false", JsonValue(false), "false"},
        {"text", JsonValue("AC_choice"), "\"AC_choice\""},
        {"inner quotes get a backslash", JsonValue(std::string("say \"hi\"")), R"("say \"hi\"")"},
        {"nothing else is escaped", JsonValue("a\\b\n"), "\"a\\b\n\""},
        {"2D vector", JsonValue(eng::Vector2{1.f, 2.5f}), R"({ "x": 1, "y": 2.5 })"},
        {"3D vector", JsonValue(eng::Vector3{0.f, -1.f, 0.25f}), R"({ "x": 0, "y": -1, "z": 0.25 })"},
        {"enumeration member", JsonValue::Enum("Adventure"), "\"Adventure\""},
        {"empty list", JsonValue(JsonValue::List{}), "[]"},
        {"nested list", JsonValue(JsonValue::List{1, "a", JsonValue::List{true, nullptr}}), R"([1, "a", [true, null]])"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "prefix:";  // appends, never replaces
        JsonUtil::Serialize(out, c.value);
        EXPECT_EQ(out, "prefix:" + c.text);
    }
}

TEST(JsonExtensionTest, TablesKeepTheirKeyOrderWithColonBlankAndCommaBlank) {
    EXPECT_EQ(JsonExtension::ToJson({}), "{}");
    EXPECT_EQ(JsonExtension::ToJson({{"level", 3}}), R"({"level": 3})");
    // The keys are not in alphabetical order: sorting them would move "a" from last to first and
    // fail the comparison.
    const JsonTable table = {{"stage", 8},
                             {"car", "Red \"Fox\""},
                             {"pos", eng::Vector3{1.f, 0.f, 2.f}},
                             {"boss", true},
                             {"ids", JsonValue::List{10001u, 10002u}},
                             {"a", nullptr}};
    // Nested values keep the text they have alone, so the vector has blanks inside its braces
    // while the table around it has none.
    EXPECT_EQ(JsonExtension::ToJson(table),
              R"({"stage": 8, "car": "Red \"Fox\"", "pos": { "x": 1, "y": 0, "z": 2 }, "boss": true, "ids": [10001, 10002], "a": null})");
}

}  // namespace
