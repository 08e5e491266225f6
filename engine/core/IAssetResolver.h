#pragma once
#include <string>
#include <string_view>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Asset;

/// What the object reader needs from the asset side: {"$asset": path} references and the
/// documents of templates nested in a scene or template. The asset library implements it;
/// core code only sees this interface.
class IAssetResolver {
public:
    virtual ~IAssetResolver() = default;
    /// The asset `path` loaded as `type` (cached), or nullptr with `error` set.
    virtual Asset* ResolveAsset(std::string_view path, const std::type_info& type, std::string& error) = 0;
    /// The parsed document of the template `path`, or nullptr with `error` set. The document
    /// stays valid while the resolver lives.
    virtual const nlohmann::json* ResolveTemplate(std::string_view path, std::string& error) = 0;
};

}  // namespace eng
