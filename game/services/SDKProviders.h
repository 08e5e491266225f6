#pragma once
#include <filesystem>
#include <memory>

#include "packages/sdk/AdsMode.h"
#include "packages/sdk/IAdsSdk.h"
#include "packages/sdk/IAttributionSdk.h"
#include "packages/sdk/ICrashSdk.h"
#include "packages/sdk/ISocialSdk.h"

namespace eng {
class MainThreadQueue;
}

namespace Korvane {

/// The four outside SDKs the game talks to through SDKWrapper. An empty slot is filled with
/// the local provider of its kind when the wrapper wakes.
struct SDKProviders {
    std::unique_ptr<pkg::IAdsSdk> ads;
    std::unique_ptr<pkg::IAttributionSdk> attribution;
    std::unique_ptr<pkg::ICrashSdk> crash;
    std::unique_ptr<pkg::ISocialSdk> social;

    /// The providers the game ships: rewarded videos answered by `adsMode` with events posted
    /// to `mainThread`; analytics appended to `<dataDir>/analytics.jsonl`, or kept in memory
    /// when `dataDir` is empty; crash reporting and social that do nothing.
    static SDKProviders Local(eng::MainThreadQueue& mainThread, pkg::AdsMode adsMode,
                              const std::filesystem::path& dataDir);
    /// Fills every empty slot as `Local` would.
    void FillMissing(eng::MainThreadQueue& mainThread, pkg::AdsMode adsMode, const std::filesystem::path& dataDir);
};

}  // namespace Korvane
