#include "engine/navigation/NavMeshCache.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include "engine/navigation/NavGeometry.h"

namespace eng {
namespace {

constexpr char kMagic[4] = {'K', 'N', 'A', 'V'};

template <class T>
void Put(std::vector<unsigned char>& out, T value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}
template <class T>
T Get(const unsigned char* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

}  // namespace

const char* ToString(NavCacheStatus status) {
    switch (status) {
        case NavCacheStatus::None: return "none";
        case NavCacheStatus::Loaded: return "loaded";
        case NavCacheStatus::Missing: return "missing";
        case NavCacheStatus::Unreadable: return "unreadable";
        case NavCacheStatus::BadMagic: return "not a navigation cache";
        case NavCacheStatus::BadVersion: return "wrong version";
        case NavCacheStatus::BadSize: return "wrong size";
        case NavCacheStatus::Stale: return "stale";
        case NavCacheStatus::Corrupt: return "corrupt";
    }
    return "?";
}

bool NavMeshCache::Write(const std::string& path, uint64_t sourceHash, const std::vector<unsigned char>& tile,
                         std::string& error) {
    std::vector<unsigned char> bytes;
    bytes.reserve(HeaderSize + tile.size());
    bytes.insert(bytes.end(), std::begin(kMagic), std::end(kMagic));
    Put<uint32_t>(bytes, Version);
    Put<uint64_t>(bytes, sourceHash);
    Put<uint64_t>(bytes, NavHashBytes(tile.data(), tile.size()));
    Put<uint32_t>(bytes, static_cast<uint32_t>(tile.size()));
    Put<uint32_t>(bytes, 0);
    bytes.insert(bytes.end(), tile.begin(), tile.end());

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot open for writing";
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        error = "write failed";
        return false;
    }
    return true;
}

NavCacheStatus NavMeshCache::Read(const std::string& path, uint64_t expectedSourceHash,
                                  std::vector<unsigned char>& tile, std::string& detail) {
    tile.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        detail = "no such file";
        return NavCacheStatus::Missing;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        detail = "cannot open for reading";
        return NavCacheStatus::Unreadable;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        detail = "read error";
        return NavCacheStatus::Unreadable;
    }
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        detail = "the file does not start with KNAV";
        return NavCacheStatus::BadMagic;
    }
    if (bytes.size() < HeaderSize) {
        detail = "the header is cut short (" + std::to_string(bytes.size()) + " bytes)";
        return NavCacheStatus::BadSize;
    }
    const unsigned char* p = bytes.data();
    const auto version = Get<uint32_t>(p + 4);
    if (version != Version) {
        detail = "format version " + std::to_string(version) + ", expected " + std::to_string(Version);
        return NavCacheStatus::BadVersion;
    }
    const auto sourceHash = Get<uint64_t>(p + 8);
    const auto checksum = Get<uint64_t>(p + 16);
    const auto size = Get<uint32_t>(p + 24);
    if (bytes.size() - HeaderSize != size) {
        detail = "the header announces " + std::to_string(size) + " tile bytes, the file holds " +
                 std::to_string(bytes.size() - HeaderSize);
        return NavCacheStatus::BadSize;
    }
    if (sourceHash != expectedSourceHash) {
        detail = "the source geometry or build settings changed since it was baked";
        return NavCacheStatus::Stale;
    }
    std::vector<unsigned char> body(bytes.begin() + HeaderSize, bytes.end());
    if (NavHashBytes(body.data(), body.size()) != checksum) {
        detail = "the tile bytes do not match their checksum";
        return NavCacheStatus::Corrupt;
    }
    if (!IsWellFormedTile(body)) {
        detail = "the tile's header does not describe its bytes";
        return NavCacheStatus::Corrupt;
    }
    tile = std::move(body);
    return NavCacheStatus::Loaded;
}

bool NavMeshCache::IsWellFormedTile(const std::vector<unsigned char>& tile) {
    if (tile.size() < sizeof(dtMeshHeader)) return false;
    const auto h = Get<dtMeshHeader>(tile.data());
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    for (int c : counts)
        if (c < 0 || c > (1 << 24)) return false;
    if (h.polyCount == 0 || h.vertCount == 0) return false;
    // The section layout Detour itself uses when it creates and reads a tile.
    const long long expected = static_cast<long long>(dtAlign4(sizeof(dtMeshHeader))) +
                               dtAlign4(static_cast<int>(sizeof(float)) * 3 * h.vertCount) +
                               dtAlign4(static_cast<int>(sizeof(dtPoly)) * h.polyCount) +
                               dtAlign4(static_cast<int>(sizeof(dtLink)) * h.maxLinkCount) +
                               dtAlign4(static_cast<int>(sizeof(dtPolyDetail)) * h.detailMeshCount) +
                               dtAlign4(static_cast<int>(sizeof(float)) * 3 * h.detailVertCount) +
                               dtAlign4(static_cast<int>(sizeof(unsigned char)) * 4 * h.detailTriCount) +
                               dtAlign4(static_cast<int>(sizeof(dtBVNode)) * h.bvNodeCount) +
                               dtAlign4(static_cast<int>(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
    return expected == static_cast<long long>(tile.size());
}

std::string NavMeshCache::PathForScene(const std::string& scenePath) {
    static constexpr std::string_view kScene = ".scene.json";
    std::string base = scenePath;
    if (base.size() >= kScene.size() && base.compare(base.size() - kScene.size(), kScene.size(), kScene) == 0)
        base.resize(base.size() - kScene.size());
    return base + ".navmesh";
}

}  // namespace eng
