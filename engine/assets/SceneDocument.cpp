/*
 * Turns scene text into an asset that holds the checked JSON and the template names gathered from
 * it when it is constructed.
 */
#include "engine/assets/SceneDocument.h"

#include <algorithm>

#include "engine/assets/AssetName.h"
#include "engine/assets/JsonDocument.h"
#include "engine/core/LoadReport.h"
#include "engine/core/ObjectSerializer.h"
#include "engine/core/ReadContext.h"

namespace eng {

namespace {

// Walks the whole tree depth first, so a "template" string counts at whatever depth it sits. An
// object adds its own name before its members are visited, and the search of `out` keeps only the
// first mention: a, b, a gives a, b.
void CollectTemplates(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        if (auto it = node.find("template"); it != node.end() && it->is_string()) {
            const std::string& name = it->get_ref<const std::string&>();
            if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
        }
        for (const auto& [key, value] : node.items()) CollectTemplates(value, out);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectTemplates(value, out);
    }
}

}  // namespace

SceneDocument::SceneDocument(const std::string& path, nlohmann::json document)
    : Asset(std::string(AssetName::FileName(path))), m_document(std::move(document)) {
    SetPath(path);
    CollectTemplates(m_document, m_templates);
}

std::unique_ptr<SceneDocument> SceneDocument::Parse(const std::string& path, std::string_view text,
                                                    IAssetResolver* assets, LoadReport& report) {
    nlohmann::json document;
    if (!JsonDocument::Parse(text, path, report, document)) return nullptr;
    ReadContext ctx(path, report, assets);
    if (!ObjectSerializer::CheckDocument(document, "scene/1", false, ctx)) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SceneDocument>(new SceneDocument(path, std::move(document)));
}

}  // namespace eng
