// Opens <dataDir>/settings.db with this process's own rights (the test runs it as another
// user), tries to save, and prints what it saw on one line for the test to check.
#include <cstdio>

#include "framework/log/LogCapture.h"
#include "framework/setting/SettingStore.h"
#include "framework/setting/SqliteSettingBackend.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    fw::LogCapture log(fw::LogLevel::Warning);
    auto backend = std::make_unique<fw::SqliteSettingBackend>(std::filesystem::path(argv[1]) / "settings.db");
    const bool readOnly = backend->OpenedReadOnly();
    fw::SettingStore store(std::move(backend));
    const int level = store.GetInt("Player.Level", -1);
    store.SetInt("Player.Level", level + 1);
    const bool saved = store.Save() || store.Save();  // two attempts: still one warning
    std::printf("level=%d readOnly=%d saved=%d warnings=%zu\n", level, readOnly ? 1 : 0, saved ? 1 : 0,
                log.Count(fw::LogLevel::Warning));
    return 0;
}
