// The drawn UI sprites: every sprite the content and the window templates name exists in the
// build's generated content as a sane, anti-aliased image; 9-slice sprites stretch cleanly;
// the tool is deterministic and refuses bad lists with the file, the place and the reason.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Texture2D.h"
#include "engine/ui/PngImage.h"

namespace fs = std::filesystem;

namespace {

// What the build generated. The tests decode and compare the sprites here, but send the tool's own
// output to temporary directories.
const fs::path kSprites = fs::path(KORVANE_GENERATED_CONTENT_DIR) / "Assets/GameMain/Sources/UI/UISprites";

// A file that cannot be opened gives an empty string rather than an error, which `Decode` relies
// on to report a missing sprite. Binary mode keeps the bytes exact for the comparisons between
// runs.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns null with `error` filled when there are no bytes to decode, so an empty file is reported
// as missing too. Otherwise the result and the error text are the PNG decoder's.
std::unique_ptr<eng::Texture2D> Decode(const fs::path& path, std::string& error) {
    const std::string bytes = ReadBytes(path);
    if (bytes.empty()) {
        error = "missing: " + path.string();
        return nullptr;
    }
    return eng::PngImage::Decode(path.filename().string(), bytes, error);
}

// Pastes `args` unquoted into a shell command, so they must already be fit for the shell. The
// tool's stderr is merged into stdout, so the returned text holds its error messages. `status` is
// the raw wait status from `pclose`, not an exit code: 0 still means a clean exit with 0, and -1
// means the pipe could not be opened.
std::string RunTool(const std::string& args, int& status) {
    std::string out;
    FILE* pipe = popen((std::string(KORVANE_SPRITEGEN) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    // A line longer than 511 characters arrives in several pieces, which the appending joins
    // again.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // `pclose` waits for the tool to end, so whatever it wrote is complete before the caller looks
    // at it.
    status = pclose(pipe);
    return out;
}

// A scratch directory for the length of one test. The process id keeps parallel test processes
// apart, and the tag keeps two directories of one process apart.
struct TempDir {
    fs::path path;
    explicit TempDir(const std::string& tag) {
        path = fs::temp_directory_path() / ("korvane_spritegen_" + tag + "_" + std::to_string(::getpid()));
        // An earlier process with the same id may have left files here, and `Tree` would count
        // them as output.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        // With an error code `remove_all` reports failure without throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Malformed JSON, or a list that cannot be opened, makes `parse` throw, which fails the calling
// test.
nlohmann::json ReadList() {
    std::ifstream in(KORVANE_SPRITE_LIST);
    return nlohmann::json::parse(in);
}

// Everything under `root`, as relative path -> bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
    // Keys are relative to `root` and sorted by the map, so trees under different roots compare
    // equal whatever order the directory iterator visits them in.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = ReadBytes(e.path());
    return files;
}

// Checks the union of a fixed set of paths and the list's own entries. A sprite in the fixed set
// therefore still has to exist when its entry disappears from the list.
TEST(GeneratedSprites, EverySpriteTheContentAndTemplatesNameIsASaneImage) {
    std::vector<std::string> required = {
        // The content's atlases.
        "UIAtlas/Level1Bg.png", "UIAtlas/Level2Bg.png", "UIAtlas/Level3Bg.png", "UIAtlas/Money.png",
        "UIAtlas/Shield.png", "UIAtlas/Weapon.png", "UIAtlas/MoveSpeed.png", "UIAtlas/ReloadSpeed.png",
        "UIAtlas/HpReply.png", "UIAtlas/chooseCar.png", "UIAtlas/unChooseCar.png", "UIAtlas/Sand.png",
        "UIAtlas/Grass.png", "UIAtlas/Water.png", "CarAndWeapon/1.png", "CarAndWeapon/2.png",
        "CarAndWeapon/10001.png", "CarAndWeapon/10002.png", "CarAndWeapon/10003.png", "CarAndWeapon/10010.png",
        "CarAndWeapon/10011.png", "CarAndWeapon/10012.png",
        // What the window templates draw with.
        "UIAtlas/HpBarBack.png", "UIAtlas/HpBarFill.png", "UIAtlas/AmmoSlot.png", "UIAtlas/AmmoBullet.png",
        "UIAtlas/JoystickBase.png", "UIAtlas/JoystickKnob.png", "UIAtlas/ProgressRing.png",
        "UIAtlas/ProgressRingBack.png", "UIAtlas/ChapterSlotNormal.png", "UIAtlas/ChapterSlotReward.png",
        "UIAtlas/ChapterSlotCurrent.png", "UIAtlas/ChapterSlotComplete.png", "UIAtlas/ButtonYellow.png",
        "UIAtlas/ButtonGreen.png", "UIAtlas/ButtonBlue.png", "UIAtlas/ButtonRed.png", "UIAtlas/ButtonGrey.png",
        "UIAtlas/ButtonClose.png", "UIAtlas/BossHead.png", "UIAtlas/BossIcon.png", "UIAtlas/PanelBg.png",
        "UIAtlas/PanelTitle.png", "UIAtlas/ViewCone.png"};
    // And every entry of the list, the Icons atlas included.
    std::size_t icons = 0;
    // Kept in a named variable because a range-for over `ReadList()["sprites"]` would refer into a
    // temporary document that, before C++23, is already destroyed when the loop starts.
    const nlohmann::json list = ReadList();
    for (const auto& s : list["sprites"]) {
        const std::string path = s["atlas"].get<std::string>() + "/" + s["name"].get<std::string>();
        // Paths already in the fixed set are not added again, so each image is decoded once.
        if (std::find(required.begin(), required.end(), path) == required.end()) required.push_back(path);
        if (s["atlas"] == "Icons") ++icons;
    }
    EXPECT_GE(icons, 3u) << "the Icons atlas carries a few glyphs";

    for (const std::string& path : required) {
        SCOPED_TRACE(path);
        std::string error;
        const auto tex = Decode(kSprites / path, error);
        ASSERT_NE(tex, nullptr) << error;
        EXPECT_GE(tex->Width(), 16);
        EXPECT_GE(tex->Height(), 16);
        EXPECT_LE(tex->Width(), 1024);
        EXPECT_LE(tex->Height(), 1024);
        std::size_t painted = 0, soft = 0;
        const auto& px = tex->Pixels();
        // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 visits just
        // the alpha values.
        for (std::size_t i = 3; i < px.size(); i += 4) {
            if (px[i] > 0) ++painted;
            // Partly transparent pixels are the trace that anti-aliasing leaves along an edge.
            if (px[i] > 0 && px[i] < 255) ++soft;
        }
        const std::size_t area = px.size() / 4;
        // Multiplying instead of dividing keeps the 5% limit exact in integers. A 32 × 32 sprite
        // has 1024 pixels and needs 52 painted: 52 × 20 = 1040 passes, 51 × 20 = 1020 does not.
        EXPECT_GE(painted * 20, area) << "under 5% of the sprite is painted";
        // A fully opaque image would fail both checks below, so this one path is exempt from them.
        if (path != "UIAtlas/White.png") {
            EXPECT_LT(painted, area) << "a shape sprite leaves its surroundings clear";
            EXPECT_GT(soft, 0u) << "edges are anti-aliased";
        }
    }
}

// Reads the insets from the list and the pixels from the built image, so it also catches a border
// that no longer fits the shape drawn inside it.
TEST(GeneratedSprites, SlicedSpritesStretchWithoutSmearingTheirEdges) {
    std::size_t sliced = 0;
    const nlohmann::json list = ReadList();
    for (const auto& s : list["sprites"]) {
        if (!s.contains("border")) continue;
        ++sliced;
        const std::string path = s["atlas"].get<std::string>() + "/" + s["name"].get<std::string>();
        SCOPED_TRACE(path);
        std::string error;
        const auto tex = Decode(kSprites / path, error);
        ASSERT_NE(tex, nullptr) << error;
        // Entries 0 and 2 are the insets in pixels from the left and right edges. The other two
        // are not used, since just the horizontal stretch is tested.
        const int left = s["border"][0].get<int>(), right = s["border"][2].get<int>();
        // Between the left and right insets every row must be one colour, or stretching the
        // centre would smear a corner or a highlight.
        for (int y = 0; y < tex->Height(); ++y) {
            // The first centre column is the reference for its row. With a width of 32 and insets
            // of 10, columns 11 to 21 are compared with column 10.
            const eng::Color first = tex->GetPixel(left, y);
            for (int x = left + 1; x < tex->Width() - right; ++x) {
                const eng::Color c = tex->GetPixel(x, y);
                // Alpha may differ by about two of its 255 steps, which leaves room for rounding
                // but not for a visible edge.
                ASSERT_NEAR(c.a, first.a, 2.f / 255.f) << "row " << y << ", column " << x;
                // Where a pixel is almost clear its colour hardly shows, so just the alpha has to
                // match there. Elsewhere the red channel stands in for the whole colour.
                if (first.a > 0.05f) {
                    ASSERT_NEAR(c.r, first.r, 3.f / 255.f) << "row " << y << ", column " << x;
                }
            }
        }
    }
    // Without a minimum the test would pass with nothing checked if the list lost its borders.
    EXPECT_GE(sliced, 5u) << "buttons and panels are 9-sliced";
}

// Runs the tool twice into separate directories and compares the trees, then compares the first
// tree with the build's output. A stale build fails at the last step even when the tool itself is
// deterministic.
TEST(SpriteTool, TheSameListGivesTheSameBytes) {
    TempDir a("a"), b("b");
    int status = 0;
    std::string out = RunTool(std::string("--list ") + KORVANE_SPRITE_LIST + " --out " + a.path.string(), status);
    ASSERT_EQ(status, 0) << out;
    out = RunTool(std::string("--list ") + KORVANE_SPRITE_LIST + " --out " + b.path.string(), status);
    ASSERT_EQ(status, 0) << out;
    const auto first = Tree(a.path), second = Tree(b.path);
    // One file per list entry and nothing besides. This also stops two empty trees from passing as
    // equal.
    EXPECT_EQ(first.size(), ReadList()["sprites"].size());
    // Comparing inside `EXPECT_TRUE` keeps a failure short, where `EXPECT_EQ` would print the
    // image bytes of both maps.
    EXPECT_TRUE(first == second) << "two runs differ";
    // And the build's copy is what this list makes now.
    for (const auto& [path, bytes] : first) EXPECT_EQ(ReadBytes(kSprites / path), bytes) << path;
}

TEST(SpriteTool, BadListsAreRefusedWithTheFileThePlaceAndTheReason) {
    // An entry left open after `"shapes": `. Each case that uses it appends the shapes value and
    // the closing brace, so the fault it adds is the entry's only one.
    const std::string sprite = R"({"atlas": "UIAtlas", "name": "A.png", "size": [32, 32], "shapes": )";
    struct Case {
        const char* name;
        std::string text;
        // Every fragment must occur somewhere in the output; their order does not matter.
        std::vector<std::string> fragments;
    } cases[] = {
        {"syntax", "{\"sprites\": [\n  {\"atlas\": \"UIAtlas\",, }\n]}", {"line 2", "syntax error"}},
        {"no sprites", R"({"sprite": []})", {"(top)", "unknown key \"sprite\""}},
        {"number beyond a double", R"({"sprites": [], "comment": 1e999})", {"number overflow"}},
        {"unknown shape key", "{\"sprites\": [" + sprite + R"([{"type": "circle", "center": [8, 8], "radius": 4, "fil": "#FFFFFF"}]}]})",
         {"sprites[0] (UIAtlas/A.png).shapes[0] (circle)", "unknown key \"fil\""}},
        {"bad colour", "{\"sprites\": [" + sprite + R"([{"type": "circle", "center": [8, 8], "radius": 4, "fill": "#12345"}]}]})",
         {".shapes[0] (circle).fill", "expected a colour"}},
        {"paints nothing", "{\"sprites\": [" + sprite + R"([{"type": "rect", "rect": [0, 0, 8, 8]}]}]})", {"paints nothing"}},
        {"unknown group", "{\"sprites\": [" + sprite + R"([{"type": "group", "use": "nope"}]}]})", {".use", "no group named 'nope'"}},
        {"duplicate", "{\"sprites\": [" + sprite + "[]}, " + sprite + "[]}]}", {"sprites[1]", "second sprite named 'UIAtlas/A.png'"}},
        {"border too wide", R"({"sprites": [{"atlas": "UIAtlas", "name": "A.png", "size": [32, 32], "border": [16, 0, 16, 0], "shapes": []}]})",
         {".border", "no centre to stretch"}},
        {"not a png", R"({"sprites": [{"atlas": "UIAtlas", "name": "A.jpg", "size": [32, 32], "shapes": []}]})", {".name", "\".png\""}},
        {"missing glyph", "{\"font\": \"/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf\", \"sprites\": [" + sprite +
                              R"([{"type": "glyph", "code": "41", "center": [16, 16], "size": 20, "fill": "#FFFFFF"}]}]})",
         {"(glyph)", "has no glyph U+0041"}},
        {"missing font", "{\"sprites\": [" + sprite +
                             R"([{"type": "glyph", "code": "f005", "font": "/nonexistent.ttf", "center": [16, 16], "size": 20, "fill": "#FFFFFF"}]}]})",
         {"cannot open font '/nonexistent.ttf'"}},
        {"bad arc", "{\"sprites\": [" + sprite + R"([{"type": "ring", "center": [8, 8], "radius": 4, "width": 2, "arc": [90, 10], "fill": "#FFFFFF"}]}]})",
         {".arc", "from < to"}},
    };
    // Shared by all the cases: each one overwrites `list.json`, and `out` must stay absent
    // throughout.
    TempDir dir("bad");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path list = dir.path / "list.json";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the tool reads it.
        std::ofstream(list) << c.text;
        const fs::path out = dir.path / "out";
        int status = 0;
        const std::string message = RunTool("--list " + list.string() + " --out " + out.string(), status);
        // A tool that could not be started also gives a non-zero status, so it is the message
        // checks below that prove a real refusal.
        EXPECT_NE(status, 0);
        EXPECT_NE(message.find(list.string()), std::string::npos) << message;
        for (const std::string& f : c.fragments) EXPECT_NE(message.find(f), std::string::npos) << message;
        // `out` is not created beforehand, so its mere existence shows that the tool began
        // writing. As the directory is shared, one case that leaves it behind makes the later ones
        // fail here too.
        EXPECT_FALSE(fs::exists(out)) << "nothing is written from a refused list";
    }
}

}  // namespace
