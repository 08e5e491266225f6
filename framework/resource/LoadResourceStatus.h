#pragma once
#include <string_view>

namespace fw {

/// Why an asset load failed (passed to the failure callback).
enum class LoadResourceStatus {
    Success = 0,
    NotExist,         ///< a refused name, or no such file under the content root
    NotReady,         ///< the resource manager has no asset cache yet
    DependencyError,  ///< something the asset refers to could not be loaded
    TypeError,        ///< the asset is not of the requested kind
    AssetError,       ///< the file exists but could not be read or parsed
};

/// "Success", "NotExist", ... (the status names used in messages).
std::string_view LoadResourceStatusName(LoadResourceStatus status);

}  // namespace fw
