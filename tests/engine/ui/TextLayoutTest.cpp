#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontEngine.h"
#include "engine/ui/TextLayout.h"

namespace {

// The system fallback chain (Latin, CJK and Hangul, icons); tests skip when a font is missing.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto missing = fonts.LoadSystemFonts();
        if (!missing.empty()) GTEST_SKIP() << "font file missing: " << missing.front() << " (install the font packages of tools/install-deps.sh)";
    }
    float Measure(const std::string& text) {
        eng::TextSettings s = settings;
        s.wrap = false;
        eng::TextLayout layout;
        layout.Layout(fonts, text, s, {0, 0, 0, 0});
        return layout.Width();
    }
    std::vector<std::string> LinesOf(const std::string& text, float width) {
        layout.Layout(fonts, text, settings, {0, 0, width, 1000});
        // Re-split the source by the lines' code point ranges.
        std::u32string all;
        for (std::size_t i = 0; i < text.size();) all.push_back(Next(text, i));
        std::vector<std::string> out;
        for (const auto& line : layout.Lines()) {
            std::string s;
            for (std::uint32_t k = line.firstChar; k < line.endChar; ++k) Append(s, all[k]);
            out.push_back(s);
        }
        return out;
    }
    static char32_t Next(const std::string& t, std::size_t& i);
    static void Append(std::string& s, char32_t c);

    eng::FontEngine fonts;
    eng::TextSettings settings{nullptr, 32, 1.f, eng::RectAlignment::UpperLeft, true, false};
    eng::TextLayout layout;
};

}  // namespace

#include "engine/ui/Utf8.h"
char32_t TextLayoutTest::Next(const std::string& t, std::size_t& i) { return eng::utf8::Next(t, i); }
void TextLayoutTest::Append(std::string& s, char32_t c) { eng::utf8::Append(s, c); }

TEST_F(TextLayoutTest, WrapsLatinAtSpacesAndMeasuresWithoutTrailingSpace) {
    const float hello = Measure("Hello");
    ASSERT_GT(hello, 40.f);
    EXPECT_EQ(LinesOf("Hello world", std::max(hello, Measure("world")) + 2.f), (std::vector<std::string>{"Hello ", "world"}));
    EXPECT_NEAR(layout.Lines()[0].width, hello, 1e-3f);
    // A word wider than the line breaks inside it.
    const auto parts = LinesOf("Supercalifragilistic", hello);
    EXPECT_GT(parts.size(), 1u);
    std::string joined;
    for (const auto& p : parts) joined += p;
    EXPECT_EQ(joined, "Supercalifragilistic");
    EXPECT_EQ(LinesOf("one\ntwo", 1000.f), (std::vector<std::string>{"one", "two"}));
}

TEST_F(TextLayoutTest, ChineseBreaksBetweenCharactersButNotBeforeClosingPunctuation) {
    const float glyph = Measure("你");
    ASSERT_GT(glyph, 0.f);
    EXPECT_EQ(LinesOf("你好世界你好世界", glyph * 3.5f), (std::vector<std::string>{"你好世", "界你好", "世界"}));
    EXPECT_EQ(layout.MissingCount(), 0);
    EXPECT_NE(layout.FontOf(0), fonts.DefaultFont());  // drawn by the fallback
    // "，" may not start a line: it stays with the character before it.
    EXPECT_EQ(LinesOf("你好世，界", glyph * 3.5f), (std::vector<std::string>{"你好", "世，界"}));
}

TEST_F(TextLayoutTest, KoreanWrapsAtSpaces) {
    const float word = Measure("안녕하세요");
    ASSERT_GT(word, 0.f);
    EXPECT_EQ(LinesOf("안녕하세요 세계입니다", word * 1.3f), (std::vector<std::string>{"안녕하세요 ", "세계입니다"}));
    EXPECT_EQ(layout.MissingCount(), 0);
}

TEST_F(TextLayoutTest, IconsComeFromTheIconFontAndUnknownCodePointsAreCounted) {
    layout.Layout(fonts, "\xEF\x80\x85 OK", settings, {0, 0, 500, 100});  // U+F005, a star
    EXPECT_EQ(layout.MissingCount(), 0);
    const eng::Font* icon = layout.FontOf(0);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon, fonts.Fallbacks().back());
    EXPECT_EQ(layout.Glyphs().size(), 3u);  // star, O, K (the space has no bitmap)
    layout.Layout(fonts, "\xF3\xB0\x80\x80", settings, {0, 0, 500, 100});  // U+F0000, private use: nobody has it
    EXPECT_EQ(layout.MissingCount(), 1);
    layout.Layout(fonts, "\xFF", settings, {0, 0, 500, 100});  // malformed byte reads as U+FFFD
    EXPECT_EQ(layout.Lines().size(), 1u);
}

TEST_F(TextLayoutTest, AlignmentAndTruncation) {
    settings.alignment = eng::RectAlignment::MiddleCenter;
    layout.Layout(fonts, "Hi", settings, {-200, -50, 400, 100});
    ASSERT_FALSE(layout.Glyphs().empty());
    const float left = layout.Glyphs().front().quad.XMin(), right = layout.Glyphs().back().quad.XMax();
    EXPECT_NEAR((left + right) * 0.5f, 0.f, 3.f);  // centred, within bearings
    settings.alignment = eng::RectAlignment::UpperLeft;
    settings.truncate = true;
    const float lineHeight = [&] {
        layout.Layout(fonts, "a", settings, {0, 0, 100, 1000});
        return layout.Height();
    }();
    layout.Layout(fonts, "a\nb\nc", settings, {0, 0, 100, lineHeight * 2.2f});
    EXPECT_EQ(layout.LineCount(), 3);
    EXPECT_EQ(layout.VisibleLineCount(), 2);
}

// Each world has its own glyphs and fallbacks; fonts own their FreeType handles, so a font
// (an asset the cache may keep) stays usable after every world that drew with it is gone.
TEST(FontEngineOfWorld, WorldsShareNothingAndFontsOutliveThem) {
    std::string error;
    auto font = eng::Font::FromFile(eng::FontEngine::kLatinFont, error);
    if (!font) GTEST_SKIP() << error;
    {
        eng::World first;
        eng::FontEngine& fonts = eng::FontEngine::Of(first);
        EXPECT_EQ(&fonts, &eng::FontEngine::Of(first));
        fonts.SetFallbacks({font.get()});
        eng::TextLayout layout;
        layout.Layout(fonts, "Hi", {}, {0, 0, 500, 100});
        EXPECT_EQ(layout.Glyphs().size(), 2u);

        eng::World second;
        eng::FontEngine& other = eng::FontEngine::Of(second);
        EXPECT_NE(&other, &fonts);
        EXPECT_TRUE(other.Fallbacks().empty());
        layout.Layout(other, "Hi", {}, {0, 0, 500, 100});
        EXPECT_EQ(layout.MissingCount(), 2) << "the second world has no fonts of its own yet";
    }
    EXPECT_NE(font->GlyphIndex(U'H'), 0u);
    EXPECT_GT(font->MetricsAt(20).lineHeight, 0.f);
}
