// Saves an ever-growing consistent state into <dataDir>/settings.db until it is killed. With a
// READY_FD it writes one byte there after its first save, so the parent's kill lands among
// saves however slowly this child runs (sanitizers).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "framework/setting/SettingStore.h"
#include "tests/framework/setting/SettingsState.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR [READY_FD]\n", argv[0]);
        return 2;
    }
    int readyFd = argc == 3 ? std::atoi(argv[2]) : -1;
    auto store = fw::SettingStore::OpenFile(argv[1]);
    const std::string problem = settingstest::CheckState(*store);
    if (!problem.empty()) {
        std::fprintf(stderr, "inconsistent store at start: %s\n", problem.c_str());
        return 1;
    }
    for (int n = store->GetInt("counter") + 1;; ++n) {
        settingstest::WriteState(*store, n);
        if (!store->Save()) return 1;
        if (readyFd >= 0) {
            const char ready = 1;
            if (write(readyFd, &ready, 1) != 1) return 1;
            close(readyFd);
            readyFd = -1;
        }
    }
}
