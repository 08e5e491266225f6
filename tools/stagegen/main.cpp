// korvane_stagegen: writes the stage scenes of a stage list.
//
//   korvane_stagegen --list tools/stagegen/stages.json --out DIR
//
// Each stage is written to DIR/<name>.scene.json. The same list always gives the same bytes.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/common/WriteFileAtomically.h"
#include "tools/stagegen/StageWriter.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "korvane_stagegen: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string list, out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--list" || arg == "--out") && i + 1 < argc) {
            (arg == "--list" ? list : out) = argv[++i];
        } else {
            return Fail("unexpected argument '" + arg + "'\nusage: korvane_stagegen --list FILE --out DIR");
        }
    }
    if (list.empty() || out.empty()) return Fail("usage: korvane_stagegen --list FILE --out DIR");
    std::ifstream in(list, std::ios::binary);
    if (!in) return Fail("cannot read " + list);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        return Fail(list + ": " + e.what());
    }
    if (!doc.contains("themes") || !doc.contains("stages") || !doc["stages"].is_array())
        return Fail(list + ": expected \"themes\" and a \"stages\" array");
    for (const auto& stage : doc["stages"]) {
        nlohmann::ordered_json scene;
        std::string error;
        if (!korvane_stagegen::StageWriter::Write(doc["themes"], stage, scene, error)) return Fail(list + ": " + error);
        const std::string name = scene["name"].get<std::string>();
        if (!tools::WriteFileAtomically(std::filesystem::path(out) / (name + ".scene.json"), scene.dump(1) + "\n", error))
            return Fail(error);
    }
    return 0;
}
