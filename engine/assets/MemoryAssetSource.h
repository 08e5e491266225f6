#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/assets/IAssetSource.h"

namespace eng {

/// Assets held in memory by name: inline content for tests and generated files.
class MemoryAssetSource final : public IAssetSource {
public:
    /// Adds or replaces a file; a name refused by `AssetName` is not stored (false).
    bool Add(std::string name, std::string text);
    void Remove(std::string_view name);

    [[nodiscard]] bool ReadText(std::string_view name, std::string& out, std::string& error) const override;
    bool Exists(std::string_view name) const override;

private:
    std::map<std::string, std::string, std::less<>> m_files;
};

}  // namespace eng
