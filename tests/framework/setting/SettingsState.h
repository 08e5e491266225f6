#pragma once
// The state the kill test's child saves: every key derived from one counter, so a torn save
// shows as keys that disagree.
#include <string>

#include "framework/setting/SettingStore.h"

namespace settingstest {

constexpr int kCounterKeys = 40;

inline void WriteState(fw::SettingStore& store, int n) {
    for (int k = 0; k < kCounterKeys; ++k) store.SetInt("k" + std::to_string(k), n);
    store.SetString("text", "state " + std::to_string(n));
    store.SetFloat("half", static_cast<float>(n) * 0.5f);
    store.SetBool("odd", n % 2 == 1);
    store.SetInt("counter", n);
}

/// Empty when the store holds a whole state (or nothing yet); otherwise what disagrees.
inline std::string CheckState(const fw::SettingStore& store) {
    if (store.Count() == 0) return {};
    const int n = store.GetInt("counter", -1);
    if (n < 1) return "no counter";
    for (int k = 0; k < kCounterKeys; ++k)
        if (store.GetInt("k" + std::to_string(k), -1) != n) return "k" + std::to_string(k) + " disagrees with " + std::to_string(n);
    if (store.GetString("text") != "state " + std::to_string(n)) return "text disagrees";
    if (store.GetFloat("half", -1.f) != static_cast<float>(n) * 0.5f) return "half disagrees";
    if (store.GetBool("odd", n % 2 == 0) != (n % 2 == 1)) return "odd disagrees";
    if (store.Count() != kCounterKeys + 4) return "unexpected key count " + std::to_string(store.Count());
    return {};
}

}  // namespace settingstest
