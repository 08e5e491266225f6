/*
 * Answers asset lookups from an ordered list of sources: ReadText and the inline Exists both go
 * through LayerOf, so they agree on which layer holds a name.
 */
#include "engine/assets/OverlayAssetSource.h"

#include "engine/assets/AssetName.h"
#include "engine/assets/ContentRoot.h"

namespace eng {

void OverlayAssetSource::AddLayer(std::unique_ptr<IAssetSource> layer, std::string label) {
    if (!layer) return;
    // Taken before the move below empties `layer`; lookups use this pointer for owned and borrowed
    // layers alike.
    const IAssetSource* source = layer.get();
    m_layers.push_back(Layer{source, std::move(layer), std::move(label)});
}

void OverlayAssetSource::AddLayer(const IAssetSource& layer, std::string label) {
    m_layers.push_back(Layer{&layer, nullptr, std::move(label)});
}

void OverlayAssetSource::AddFolder(const std::filesystem::path& root) {
    AddLayer(std::make_unique<ContentRoot>(root), root.string());
}

int OverlayAssetSource::LayerOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i].source->Exists(name)) return static_cast<int>(i);
    return -1;
}

bool OverlayAssetSource::ReadText(std::string_view name, std::string& out, std::string& error) const {
    // A malformed name is rejected before any layer is asked.
    if (!AssetName::Validate(name, error)) return false;
    if (const int layer = LayerOf(name); layer >= 0)
        return m_layers[static_cast<std::size_t>(layer)].source->ReadText(name, out, error);
    error = "no file '" + std::string(name) + "' in ";
    if (m_layers.empty()) error += "any content folder (none configured)";
    // Joins the labels in search order: three layers a, b and c give "a, b or c", while two give
    // "a or b".
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        error += (i == 0 ? "" : i + 1 == m_layers.size() ? " or " : ", ") + m_layers[i].label;
    return false;
}

}  // namespace eng
