#pragma once
#include "engine/assets/IAssetSource.h"
#include "framework/base/ITextSource.h"

namespace Korvane {

/// The framework's text reads (tables, config, dictionaries) from the engine's content, so
/// they see the same folders (and overlays) as every other asset.
class AssetTextSource final : public fw::ITextSource {
public:
    /// `source` must outlive this.
    explicit AssetTextSource(const eng::IAssetSource& source) : m_source(source) {}
    bool ReadText(std::string_view assetName, std::string& out, std::string& error) const override {
        return m_source.ReadText(assetName, out, error);
    }

private:
    const eng::IAssetSource& m_source;
};

}  // namespace Korvane
