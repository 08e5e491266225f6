#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// What reading a navigation cache file found.
enum class NavCacheStatus {
    None,        ///< no cache was involved
    Loaded,      ///< valid and used
    Missing,     ///< no file yet (built and written, quietly)
    Unreadable,  ///< could not be opened or read
    BadMagic,    ///< not a navigation cache
    BadVersion,  ///< written by another format version
    BadSize,     ///< truncated, padded, or the tile's own counts disagree with its size
    Stale,       ///< made from other source geometry or build settings
    Corrupt,     ///< the tile bytes do not match their checksum or are not a Detour tile
};
const char* ToString(NavCacheStatus status);

/// The baked navigation mesh file kept next to a scene. Layout (little-endian):
///   char[4] "KNAV", u32 version, u64 source hash, u64 tile checksum, u32 tile size, u32 0,
///   then the Detour tile bytes.
/// Nothing in a file is trusted until every field checks out, including the tile's section
/// sizes, because Detour reads the tile without bounds checks.
class NavMeshCache {
public:
    static constexpr uint32_t Version = 1;
    static constexpr std::size_t HeaderSize = 32;

    /// False with `error` set when the file cannot be written.
    static bool Write(const std::string& path, uint64_t sourceHash, const std::vector<unsigned char>& tile,
                      std::string& error);
    /// Loaded (with `tile` filled) or why not; `detail` explains a failure for the log.
    static NavCacheStatus Read(const std::string& path, uint64_t expectedSourceHash, std::vector<unsigned char>& tile,
                               std::string& detail);
    /// True when the bytes are a Detour tile whose header counts add up to exactly its size and
    /// whose every internal index (corners, neighbours, detail meshes, tree, off-mesh connections)
    /// is in range.
    static bool IsWellFormedTile(const std::vector<unsigned char>& tile);
    /// The cache file kept beside a scene file: "Stages/Stage_0_1.scene.json" -> "Stages/Stage_0_1.navmesh".
    static std::string PathForScene(const std::string& scenePath);
};

}  // namespace eng
