#pragma once
#include <string_view>

namespace fw {

/// Where the resource manager takes assets from. This build ships its content as a package
/// (the content root), so `Package` is the mode that runs; the updatable modes exist for the
/// flow that checks for downloadable updates and always find nothing to update.
enum class ResourceMode {
    Unspecified = 0,
    Package = 1,
    Updatable = 2,
    UpdatableWhilePlaying = 3,
};

/// "Package", "Updatable", ...
std::string_view ResourceModeName(ResourceMode mode);

}  // namespace fw
