/*
 * Covers the text helpers under the framework: log formatting and file output, number and field
 * parsing, text sources and language names. Most tests pass literal input to a function and
 * compare the result, with malformed input beside the good. The shared rule is that bad content
 * yields false, an empty optional or a readable message and does not throw. Two tests use folders
 * under the system's temporary directory and remove them at the end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/base/DirectoryTextSource.h"
#include "framework/base/Language.h"
#include "framework/base/MemoryTextSource.h"
#include "framework/base/TextLines.h"
#include "framework/base/TextParse.h"
#include "framework/log/Log.h"
#include "framework/log/LogCapture.h"

TEST(LogFormat, PositionalArgumentsAndVerbatimTextWithoutArguments) {
    EXPECT_EQ(fw::Log::Format("Already exist '{0}' in data table '{1}'.", 7, "T"), "Already exist '7' in data table 'T'.");
    EXPECT_EQ(fw::Log::Format("{1}-{0}", "a", "b"), "b-a");
    // With no arguments the text is not treated as a format at all, so content that contains
    // braces can be logged as it stands.
    EXPECT_EQ(fw::Log::Format("keeps {0} and {} as they are"), "keeps {0} and {} as they are");
    // A mismatched format is written as it is, never thrown at the caller.
    EXPECT_NE(fw::Log::Format("needs {3}", 1).find("needs {3}"), std::string::npos);

    fw::LogCapture capture;
    fw::Log::Warning("braces {kept}");
    fw::Log::Error("value {0}", 1.5f);
    EXPECT_TRUE(capture.Contains(fw::LogLevel::Warning, "braces {kept}"));
    EXPECT_TRUE(capture.Contains(fw::LogLevel::Error, "value 1.5"));
}

TEST(LogFormat, HugeWidthsFromContentAreRefusedNotAllocated) {
    // The field asks for two billion characters of padding. The result has to be a short refusal,
    // since honouring the width would allocate gigabytes.
    const std::string refused = fw::Log::Format("{0:>2000000000}", "x");
    EXPECT_NE(refused.find("too large"), std::string::npos) << refused;
    EXPECT_LT(refused.size(), 200u);
    EXPECT_EQ(fw::Log::Format("{0:>5}|{1:.2f}", "ab", 1.5), "   ab|1.50");
    // Doubled braces are escapes for literal ones, so the 99999 is not a width and must not trip
    // the size limit.
    EXPECT_EQ(fw::Log::Format("{{99999}} {0}", 1), "{99999} 1") << "digits outside a field are text";
    EXPECT_EQ(fw::Log::Format("{0:.9999}", 2.5), "2.5") << "precision below the cap still formats";
}

TEST(LogFile, LinesReachTheFileSink) {
    const auto path = std::filesystem::temp_directory_path() / "korvane-fw-log-test" / "korvane.log";
    // Clears leftovers of an earlier run and takes the folder away too, so the sink has to create
    // it.
    std::filesystem::remove_all(path.parent_path());
    std::string error;
    ASSERT_TRUE(fw::Log::AddFileSink(path, error)) << error;
    fw::Log::Info("to the file {0}", 42);
    // The sink is detached before the file is read back and its folder deleted.
    fw::Log::RemoveFileSinks();
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("to the file 42"), std::string::npos);
    std::filesystem::remove_all(path.parent_path());
}

TEST(TextParse, LocaleIndependentNumbersAndBools) {
    // A comma-decimal locale must not change how content numbers read.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string behind the returned pointer.
    const std::string saved = previous ? previous : "C";
    // Where this locale is not installed the call changes nothing, and the checks below run under
    // the previous one.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    float f = 0;
    EXPECT_TRUE(fw::TextParse::Float("1.25", f));
    EXPECT_FLOAT_EQ(f, 1.25f);
    EXPECT_FALSE(fw::TextParse::Float("1,25", f));
    EXPECT_FALSE(fw::TextParse::Float("", f));
    int32_t i = 0;
    EXPECT_TRUE(fw::TextParse::Int("-12", i));
    EXPECT_EQ(i, -12);
    // The whole text must be a number; leading digits are not enough.
    EXPECT_FALSE(fw::TextParse::Int("12x", i));
    // Eleven digits exceed the int32_t maximum of 2147483647, so the parse fails instead of
    // wrapping.
    EXPECT_FALSE(fw::TextParse::Int("99999999999", i));
    bool b = false;
    EXPECT_TRUE(fw::TextParse::Bool("tRuE", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(fw::TextParse::Bool("FALSE", b));
    EXPECT_FALSE(b);
    EXPECT_FALSE(fw::TextParse::Bool("1", b));
    // The locale is process-wide, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(TextParse, SplitTrimsQuotesAndLinesHandleEveryEnding) {
    std::vector<std::string_view> fields;
    // The leading tab yields an empty first field, quotes are trimmed from "1", and a pair of
    // quotes with nothing between them gives an empty field: four in all.
    fw::TextParse::Split("\t\"1\"\tremark\t\"\"", '\t', "\"", fields);
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0], "");
    EXPECT_EQ(fields[1], "1");
    EXPECT_EQ(fields[3], "");

    fw::TextLines lines("a\r\nb\rc\n\nd");
    std::vector<std::string> got;
    std::string_view line;
    while (lines.Next(line)) got.push_back(std::to_string(lines.LineNumber()) + ":" + std::string(line));
    EXPECT_EQ(got, (std::vector<std::string>{"1:a", "2:b", "3:c", "4:", "5:d"}));
}

TEST(TextSources, NamesOutsideTheRootAreRefused) {
    const auto root = std::filesystem::temp_directory_path() / "korvane-fw-text";
    std::filesystem::create_directories(root / "Assets");
    std::ofstream(root / "Assets" / "A.txt") << "hello";
    fw::DirectoryTextSource dir(root);
    fw::MemoryTextSource memory;
    EXPECT_TRUE(memory.Add("Assets/A.txt", "hello"));
    EXPECT_FALSE(memory.Add("../A.txt", "x"));

    // Both sources run through the same checks, so they have to agree on what a valid name is.
    for (const fw::ITextSource* source : {static_cast<const fw::ITextSource*>(&dir), static_cast<const fw::ITextSource*>(&memory)}) {
        std::string text, error;
        EXPECT_TRUE(source->ReadText("Assets/A.txt", text, error)) << error;
        EXPECT_EQ(text, "hello");
        // An absolute path, a path that climbs above the root after first going down, a bare
        // parent and an empty name.
        for (const char* bad : {"/etc/passwd", "Assets/../../x", "..", ""}) {
            // Emptied first, so the check below proves that this very call wrote a message.
            error.clear();
            EXPECT_FALSE(source->ReadText(bad, text, error)) << bad;
            EXPECT_FALSE(error.empty()) << bad;
        }
        error.clear();
        EXPECT_FALSE(source->ReadText("Assets/Missing.txt", text, error));
        EXPECT_NE(error.find("Missing.txt"), std::string::npos) << error;
    }
    std::filesystem::remove_all(root);
}

TEST(LanguageNames, EveryNameParsesBack) {
    // Walks the enum by number up to Vietnamese, so it relies on gapless values and on that entry
    // being last.
    for (int i = 0; i <= static_cast<int>(fw::Language::Vietnamese); ++i) {
        const auto language = static_cast<fw::Language>(i);
        EXPECT_EQ(fw::ParseLanguage(fw::LanguageName(language)), language);
    }
    EXPECT_EQ(fw::LanguageName(fw::Language::ChineseSimplified), "ChineseSimplified");
    EXPECT_FALSE(fw::ParseLanguage("Klingon").has_value());
}
