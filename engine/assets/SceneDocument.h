#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"

namespace eng {

class IAssetResolver;
class LoadReport;

/// A parsed and checked *.scene.json ("scene/1"), kept by the asset cache so a scene loaded
/// again is built from the document instead of read and parsed anew. The nested template
/// names are collected once, for loaders that fetch them ahead of the build.
class SceneDocument final : public Asset {
public:
    /// Parses and checks `text`; null after reporting.
    static std::unique_ptr<SceneDocument> Parse(const std::string& path, std::string_view text, IAssetResolver* assets,
                                                LoadReport& report);

    const nlohmann::json& Document() const { return m_document; }
    /// Nested template names in document order, once each.
    const std::vector<std::string>& Templates() const { return m_templates; }

private:
    SceneDocument(const std::string& path, nlohmann::json document);

    nlohmann::json m_document;
    std::vector<std::string> m_templates;
};

}  // namespace eng
