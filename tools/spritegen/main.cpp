// korvane_spritegen: draws every UI sprite of a sprite list into PNG files.
//
//   korvane_spritegen --list tools/spritegen/sprites.json --out DIR [--only ATLAS/NAME]...
//
// Each sprite is written to DIR/<atlas>/<name>. The same list always gives the same bytes.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tools/common/WriteFileAtomically.h"
#include "tools/spritegen/Canvas.h"
#include "tools/spritegen/GlyphRenderer.h"
#include "tools/spritegen/Painter.h"
#include "tools/spritegen/SpriteList.h"

namespace {

// Returns the exit code instead of exiting, so main can end with `return Fail(...)` and its locals
// are still destroyed.
int Fail(const std::string& message) {
    std::fprintf(stderr, "korvane_spritegen: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string list, out;
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last, with no value after it, fails this test and is reported as an
        // unexpected argument.
        if ((arg == "--list" || arg == "--out" || arg == "--only") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--list")
                list = value;
            else if (arg == "--out")
                out = value;
            else
                only.insert(value);
        } else {
            return Fail("unexpected argument '" + arg +
                        "'\nusage: korvane_spritegen --list FILE --out DIR [--only ATLAS/NAME]...");
        }
    }
    if (list.empty() || out.empty()) return Fail("usage: korvane_spritegen --list FILE --out DIR [--only ATLAS/NAME]...");

    korvane_spritegen::GlyphRenderer glyphs;
    korvane_spritegen::SpriteList sprites;
    std::string error;
    if (!korvane_spritegen::SpriteList::Load(list, glyphs, sprites, error)) return Fail(error);

    // Starts as a copy of the --only names and loses each one as its sprite turns up. `only`
    // itself must stay whole, because an empty `only` means that every sprite is drawn.
    std::set<std::string> wanted = only;
    for (const auto& sprite : sprites.sprites) {
        if (!only.empty() && !only.count(sprite.RelativePath())) continue;
        wanted.erase(sprite.RelativePath());
        korvane_spritegen::Canvas canvas(sprite.width, sprite.height);
        korvane_spritegen::Painter(canvas).Paint(sprite.shapes);
        // The first failed write ends the run, and the sprites written before it stay on disk.
        if (!tools::WriteFileAtomically(std::filesystem::path(out) / sprite.atlas / sprite.name, canvas.EncodePng(), error))
            return Fail(error);
    }
    // Whatever is left matched no sprite. This is known only after the loop, so the names that did
    // match have been written by now, although the exit code is 1.
    if (!wanted.empty()) return Fail(list + ": no sprite named '" + *wanted.begin() + "'");
    return 0;
}
