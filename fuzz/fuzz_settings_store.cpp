// Any bytes as the player's settings.db: the store opens it, or reports it and moves it aside
// and starts fresh; reading, writing and saving afterwards never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <spdlog/spdlog.h>

#include "framework/setting/SettingStore.h"

namespace {
namespace fs = std::filesystem;

// A folder of this process's own, on tmpfs when there is one (saves sync to disk).
fs::path DataDir() {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("korvane-fuzz-settings-" + std::to_string(getpid()));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    spdlog::set_level(spdlog::level::off);
    static const fs::path dir = [] {
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(DataDir(), ignored);
        });
        return DataDir();
    }();
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    {
        std::ofstream file(dir / "settings.db", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        auto store = fw::SettingStore::OpenFile(dir);
        for (const std::string& name : store->GetAllSettingNames()) {
            (void)store->GetBool(name);
            (void)store->GetInt(name);
            (void)store->GetFloat(name);
            (void)store->GetString(name);
        }
        store->SetInt("Setting.Fuzz", 1);
        store->SetString("Setting.Language", "English");
        if (store->Count() > 2) store->RemoveSetting(store->GetAllSettingNames().front());
        store->Save();
    }
    // What a save left must open again cleanly.
    { (void)fw::SettingStore::OpenFile(dir); }
    return 0;
}
