// Any bytes as a scene's baked navigation cache. An input starting "KNAV" is the whole file;
// any other is taken as the tile and given a header that matches the scene (hash, checksum,
// size), so the checks on the tile itself and Detour behind them get the bytes. The world must
// use the tile or rebuild from the geometry, and then path-find on whatever it has, never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshWorld.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// A 6 x 6 m floor with a block on it: small enough to rebuild quickly when the cache is refused.
void AddLevel() {
    auto* floor = eng::GameObject::Create("Floor")->AddComponent<eng::NavMeshSource>();
    floor->center = {0.f, -0.1f, 0.f};
    floor->size = {6.f, 0.2f, 6.f};
    auto* block = eng::GameObject::Create("Block")->AddComponent<eng::NavMeshSource>();
    block->center = {0.f, 0.5f, 0.f};
    block->size = {1.f, 1.f, 4.f};
    block->area = eng::NavMeshSource::NotWalkable;
}

std::string CacheFile() {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return (base / ("korvane-fuzz-" + std::to_string(getpid()) + ".navmesh")).string();
}

Bytes ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The source hash of the level, from a file baked once.
uint64_t LevelHash(const std::string& file) {
    eng::World world;
    auto& nav = world.AddSystem<eng::NavMeshWorld>();
    AddLevel();
    if (!nav.Bake(file)) __builtin_trap();
    const Bytes baked = ReadAll(file);
    uint64_t hash = 0;
    std::memcpy(&hash, baked.data() + 8, sizeof hash);
    return hash;
}

template <class T>
void Put(Bytes& out, T value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    spdlog::set_level(spdlog::level::off);
    static const std::string file = [] {
        std::atexit([] { std::remove(CacheFile().c_str()); });
        return CacheFile();
    }();
    static const uint64_t hash = LevelHash(file);

    Bytes bytes;
    if (size >= 4 && std::memcmp(data, "KNAV", 4) == 0) {
        bytes.assign(data, data + size);
    } else {
        bytes = {'K', 'N', 'A', 'V'};
        Put<uint32_t>(bytes, eng::NavMeshCache::Version);
        Put<uint64_t>(bytes, hash);
        Put<uint64_t>(bytes, eng::NavHashBytes(data, size));
        Put<uint32_t>(bytes, static_cast<uint32_t>(size));
        Put<uint32_t>(bytes, 0);
        bytes.insert(bytes.end(), data, data + size);
    }
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    eng::World world;
    auto& nav = world.AddSystem<eng::NavMeshWorld>();
    nav.SetCacheFile(file);
    AddLevel();
    if (nav.Build()) {
        eng::NavSample sample;
        (void)nav.SampleNearest({2.f, 0.f, 2.f}, sample, 2.f, eng::NavMesh::AllAreas);
        std::vector<eng::Vector3> corners;
        (void)nav.CalculatePath({-2.f, 0.f, -2.f}, {2.f, 0.f, 2.f}, eng::NavMesh::AllAreas, corners);
        (void)nav.PolygonCount();
        auto* go = eng::GameObject::Create("Agent");
        go->GetTransform().SetPosition({-2.f, 0.f, 0.f});
        auto* agent = go->AddComponent<eng::NavAgent>();
        if (agent->SetDestination({2.f, 0.f, 0.f}))
            for (int i = 0; i < 5; ++i) world.Step(1.f / 30.f);
    }
    return 0;
}
