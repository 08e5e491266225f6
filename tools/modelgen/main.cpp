// korvane_modelgen: composes every model of a model list into glTF 2.0 files.
//
//   korvane_modelgen --list tools/modelgen/models.json --out DIR
//
// Each model is written to DIR/<name>.gltf. The same list always gives the same bytes.

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/common/WriteFileAtomically.h"
#include "tools/modelgen/GltfWriter.h"
#include "tools/modelgen/ModelList.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "korvane_modelgen: %s\n", message.c_str());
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
            return Fail("unexpected argument '" + arg + "'\nusage: korvane_modelgen --list FILE --out DIR");
        }
    }
    if (list.empty() || out.empty()) return Fail("usage: korvane_modelgen --list FILE --out DIR");

    korvane_modelgen::ModelList models;
    std::string error;
    if (!korvane_modelgen::ModelList::Load(list, models, error)) return Fail(error);
    for (const auto& model : models.models) {
        const std::string bytes = korvane_modelgen::GltfWriter::Write(model);
        if (!tools::WriteFileAtomically(std::filesystem::path(out) / (model.name + ".gltf"), bytes, error))
            return Fail(error);
    }
    return 0;
}
