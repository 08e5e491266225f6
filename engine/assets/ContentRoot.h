#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/IAssetSource.h"

namespace eng {

/// Assets in a folder: the asset name "Assets/GameMain/Sources/DataTables/Chariot.txt" is that
/// path under the root.
class ContentRoot final : public IAssetSource {
public:
    explicit ContentRoot(std::filesystem::path root) : m_root(std::move(root)) {}

    const std::filesystem::path& Root() const { return m_root; }
    /// The file a valid name maps to; false with `error` for a refused name.
    [[nodiscard]] bool Resolve(std::string_view name, std::filesystem::path& out, std::string& error) const;

    [[nodiscard]] bool ReadText(std::string_view name, std::string& out, std::string& error) const override;
    bool Exists(std::string_view name) const override;

private:
    std::filesystem::path m_root;
};

}  // namespace eng
