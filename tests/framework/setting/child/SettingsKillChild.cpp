// Saves an ever-growing consistent state into <dataDir>/settings.db until it is killed.
#include <cstdio>
#include <cstdlib>

#include "framework/setting/SettingStore.h"
#include "tests/framework/setting/SettingsState.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    auto store = fw::SettingStore::OpenFile(argv[1]);
    const std::string problem = settingstest::CheckState(*store);
    if (!problem.empty()) {
        std::fprintf(stderr, "inconsistent store at start: %s\n", problem.c_str());
        return 1;
    }
    for (int n = store->GetInt("counter") + 1;; ++n) {
        settingstest::WriteState(*store, n);
        if (!store->Save()) return 1;
    }
}
