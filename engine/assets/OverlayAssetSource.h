#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/IAssetSource.h"

namespace eng {

/// Several asset sources seen as one: a name is read from the first layer that has it. The
/// engine layers the repository's content/ over the build's generated content (synthesised
/// sounds), so authored files win and generated ones fill in what is not committed.
class OverlayAssetSource final : public IAssetSource {
public:
    /// Adds a layer searched after the ones added before; `label` names it in errors.
    void AddLayer(std::unique_ptr<IAssetSource> layer, std::string label);
    /// Adds a layer the caller keeps alive for as long as this overlay is used.
    void AddLayer(const IAssetSource& layer, std::string label);
    /// Adds a folder on disk (a ContentRoot) labelled by its path.
    void AddFolder(const std::filesystem::path& root);

    std::size_t LayerCount() const { return m_layers.size(); }
    /// The index of the first layer holding `name`, or -1.
    int LayerOf(std::string_view name) const;

    /// The first layer's file; a layer that has the file but cannot read it is an error (the
    /// layers below are not tried, so a broken file is never silently shadowed).
    [[nodiscard]] bool ReadText(std::string_view name, std::string& out, std::string& error) const override;
    bool Exists(std::string_view name) const override { return LayerOf(name) >= 0; }

private:
    struct Layer {
        const IAssetSource* source;
        std::unique_ptr<IAssetSource> owned;
        std::string label;
    };
    std::vector<Layer> m_layers;
};

}  // namespace eng
