#pragma once
#include <cstdint>

namespace fw {

/// Answer of `CheckVersionList`.
enum class CheckVersionListResult { Updated = 0, NeedUpdate };

/// Answer of `CheckResources`: what an update would move, remove and download.
struct CheckResourcesResult {
    int movedCount = 0;
    int removedCount = 0;
    int updateCount = 0;
    int64_t updateTotalLength = 0;            ///< bytes
    int64_t updateTotalCompressedLength = 0;  ///< bytes
};

}  // namespace fw
