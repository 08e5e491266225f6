#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"

namespace eng {

class GameObject;
class IAssetResolver;
class LoadReport;
class Transform;

/// A parsed *.tmpl.json: one root object subtree, instantiable any number of times. Each
/// instance is a fresh set of objects built from the document (the same passes as a scene:
/// objects, then fields and references, then Awake/OnEnable of the instance when it lands in
/// an active place).
class Template final : public Asset {
public:
    /// The recognisable suffix of template asset names.
    static constexpr std::string_view Extension = ".tmpl.json";
    static bool IsTemplateName(std::string_view name) { return name.ends_with(Extension); }

    /// Parses and checks `text` (format "template/1", exactly one root object); null after
    /// reporting. `assets` resolves nested templates and asset references of every instance.
    static std::unique_ptr<Template> Parse(const std::string& path, std::string_view text, IAssetResolver* assets,
                                           LoadReport& report);

    /// A new instance as the last child of `parent`, or the last root of the active scene.
    /// Problems in the content go to `report` (and the log); null if no object could be built.
    GameObject* Instantiate(Transform* parent = nullptr, LoadReport* report = nullptr) const;

    const nlohmann::json& Document() const { return m_document; }
    /// The root object's name in the file.
    const std::string& RootName() const { return m_rootName; }

private:
    Template(const std::string& path, nlohmann::json document, IAssetResolver* assets);

    nlohmann::json m_document;
    IAssetResolver* m_assets;
    std::string m_rootName;
};

}  // namespace eng
