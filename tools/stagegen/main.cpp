// korvane_stagegen: writes the stage scenes of a stage list.
//
//   korvane_stagegen --list tools/stagegen/stages.json --out DIR
//
// Each stage is written to DIR/<name>.scene.json. The same list always gives the same bytes.
// The list's "placements" names further files (relative to the list), each an object from stage
// name to scene objects placed in that stage; they keep level objects apart from the layouts.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/common/WriteFileAtomically.h"
#include "tools/stagegen/StageWriter.h"

namespace {

// Returns 1, the exit code of a failed run, so that main can report and leave in one return
// statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "korvane_stagegen: %s\n", message.c_str());
    return 1;
}

// Syntax errors come back as error text with the path in front. The parse finishes before doc is
// assigned, so a failed read leaves doc as it was.
bool ReadJson(const std::filesystem::path& path, nlohmann::json& doc, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        doc = nlohmann::json::parse(text.str());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        error = path.string() + ": " + e.what();
        return false;
    }
}

// Appends each placement file's objects to its stages as {"placed": [[objects of file 0], ...]}.
bool AddPlacements(const std::filesystem::path& dir, nlohmann::json& doc, std::string& error) {
    // The key is optional: a list without it passes through unchanged.
    if (!doc.contains("placements")) return true;
    const nlohmann::json& files = doc["placements"];
    if (!files.is_array()) {
        error = "\"placements\": expected an array of file names";
        return false;
    }
    for (const auto& file : files) {
        if (!file.is_string()) {
            error = "\"placements\": expected an array of file names";
            return false;
        }
        // Names are resolved against the list's own folder, not the working directory, so the tool
        // gives the same result wherever it is started.
        const std::filesystem::path path = dir / file.get<std::string>();
        nlohmann::json placed;
        if (!ReadJson(path, placed, error)) return false;
        if (!placed.is_object()) {
            error = path.string() + ": expected an object from stage name to objects";
            return false;
        }
        // Each file adds at most one group to a stage, and a stage it leaves out gets no empty
        // group. A stage's first group can therefore come from the second file.
        for (auto& [stageName, objects] : placed.items()) {
            auto stage = std::find_if(doc["stages"].begin(), doc["stages"].end(),
                                      [&](const nlohmann::json& s) { return s.value("name", "") == stageName; });
            // A misspelt stage name ends the run here; otherwise its objects would be missing from
            // the output with no message.
            if (stage == doc["stages"].end()) {
                error = path.string() + ": no stage '" + stageName + "'";
                return false;
            }
            if (!objects.is_array()) {
                error = path.string() + ": '" + stageName + "': expected an array of scene objects";
                return false;
            }
            (*stage)["placed"].push_back(objects);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string list, out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option standing last has no value to take, so it falls through to the usage message
        // instead of reading past argv.
        if ((arg == "--list" || arg == "--out") && i + 1 < argc) {
            (arg == "--list" ? list : out) = argv[++i];
        } else {
            return Fail("unexpected argument '" + arg + "'\nusage: korvane_stagegen --list FILE --out DIR");
        }
    }
    if (list.empty() || out.empty()) return Fail("usage: korvane_stagegen --list FILE --out DIR");
    nlohmann::json doc;
    std::string error;
    if (!ReadJson(list, doc, error)) return Fail(error);
    // This has to come before AddPlacements, which searches doc["stages"] without testing that it
    // is an array.
    if (!doc.contains("themes") || !doc.contains("stages") || !doc["stages"].is_array())
        return Fail(list + ": expected \"themes\" and a \"stages\" array");
    if (!AddPlacements(std::filesystem::path(list).parent_path(), doc, error)) return Fail(list + ": " + error);
    // Scenes are built and written one at a time, and the first failure ends the run; files
    // written for earlier stages stay on disk.
    for (const auto& stage : doc["stages"]) {
        nlohmann::ordered_json scene;
        if (!korvane_stagegen::StageWriter::Write(doc["themes"], stage, scene, error)) return Fail(list + ": " + error);
        const std::string name = scene["name"].get<std::string>();
        // ordered_json keeps the order in which the keys were inserted, which keeps the written
        // text stable from run to run.
        if (!tools::WriteFileAtomically(std::filesystem::path(out) / (name + ".scene.json"), scene.dump(1) + "\n", error))
            return Fail(error);
    }
    return 0;
}
