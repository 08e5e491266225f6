/*
 * Assembles the provider set by filling only the slots that are still empty. Local applies that
 * same step to a set with all four empty, so the defaults are defined in one place.
 */
#include "game/services/SDKProviders.h"

#include "packages/sdk/JsonlAnalytics.h"
#include "packages/sdk/LocalAdsProvider.h"
#include "packages/sdk/NoOpCrashSdk.h"
#include "packages/sdk/NoOpSocialSdk.h"
#include "packages/sdk/RecordingAnalytics.h"

namespace Korvane {

SDKProviders SDKProviders::Local(eng::MainThreadQueue& mainThread, pkg::AdsMode adsMode,
                                 const std::filesystem::path& dataDir) {
    SDKProviders providers;
    providers.FillMissing(mainThread, adsMode, dataDir);
    return providers;
}

void SDKProviders::FillMissing(eng::MainThreadQueue& mainThread, pkg::AdsMode adsMode,
                               const std::filesystem::path& dataDir) {
    if (!ads) ads = std::make_unique<pkg::LocalAdsProvider>(mainThread, adsMode);
    if (!attribution) {
        // Without a directory events go to the in-memory recorder; with a directory named save
        // they go to save/analytics.jsonl.
        if (dataDir.empty())
            attribution = std::make_unique<pkg::RecordingAnalytics>();
        else
            attribution = std::make_unique<pkg::JsonlAnalytics>(dataDir / "analytics.jsonl");
    }
    if (!crash) crash = std::make_unique<pkg::NoOpCrashSdk>();
    if (!social) social = std::make_unique<pkg::NoOpSocialSdk>();
}

}  // namespace Korvane
