#pragma once
#include <string>
#include <string_view>

namespace eng {

/// Where asset bytes come from: a folder on disk (`ContentRoot`) or memory (`MemoryAssetSource`,
/// for tests and generated content). Names follow `AssetName` rules; a bad name is refused
/// with an error rather than read.
class IAssetSource {
public:
    virtual ~IAssetSource() = default;
    /// The whole file as text; false with `error` set (bad name, missing, unreadable).
    [[nodiscard]] virtual bool ReadText(std::string_view name, std::string& out, std::string& error) const = 0;
    virtual bool Exists(std::string_view name) const = 0;
};

}  // namespace eng
