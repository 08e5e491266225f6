#pragma once
#include <string>
#include <string_view>

namespace fw {

/// Where the framework's text assets (data tables, config, dictionaries) are read from. Asset
/// names are relative '/'-separated paths under the content root
/// ("Assets/GameMain/Sources/DataTables/Chariot.txt"); an absolute name or one with a ".."
/// component is refused, so content never reaches outside its root.
class ITextSource {
public:
    virtual ~ITextSource() = default;
    /// The whole asset as text; false with `error` naming the asset and the reason.
    virtual bool ReadText(std::string_view assetName, std::string& out, std::string& error) const = 0;
};

}  // namespace fw
