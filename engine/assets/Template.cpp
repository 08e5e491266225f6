/*
 * Keeps a checked template document and builds a new object tree from it on each Instantiate call,
 * leaving the document unchanged.
 */
#include "engine/assets/Template.h"

#include "engine/assets/AssetName.h"
#include "engine/assets/JsonDocument.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadReport.h"
#include "engine/core/ObjectSerializer.h"
#include "engine/core/ReadContext.h"

namespace eng {

Template::Template(const std::string& path, nlohmann::json document, IAssetResolver* assets)
    : Asset(std::string(AssetName::FileName(path))), m_document(std::move(document)), m_assets(assets) {
    SetPath(path);
    // Indexing without a test relies on Parse having run CheckDocument first; the private
    // constructor keeps outside callers from skipping that step.
    const auto& root = m_document["objects"][0];
    if (auto name = root.find("name"); name != root.end() && name->is_string()) m_rootName = name->get<std::string>();
}

std::unique_ptr<Template> Template::Parse(const std::string& path, std::string_view text, IAssetResolver* assets,
                                          LoadReport& report) {
    nlohmann::json document;
    if (!JsonDocument::Parse(text, path, report, document)) return nullptr;
    ReadContext ctx(path, report, assets);
    if (!ObjectSerializer::CheckDocument(document, "template/1", true, ctx)) return nullptr;
    return std::unique_ptr<Template>(new Template(path, std::move(document), assets));
}

GameObject* Template::Instantiate(Transform* parent, LoadReport* report) const {
    LoadReport local;
    // Messages carry the template's own path. `m_assets` is a plain pointer, so the resolver must
    // outlive the template for as long as instances are still made.
    ReadContext ctx(GetPath(), report ? *report : local, m_assets);
    const std::vector<GameObject*> roots = ObjectSerializer::Instantiate(m_document, ctx, parent);
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace eng
