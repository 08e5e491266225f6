#pragma once
// A world with one SDKWrapper whose SDKs the test chooses, and the log captured.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/log/LogCapture.h"
#include "game/services/SDKWrapper.h"
#include "packages/sdk/LocalAdsProvider.h"
#include "packages/sdk/RecordingAnalytics.h"

namespace KorvaneTest {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        world = std::make_unique<eng::World>();
    }
    void TearDown() override {
        Korvane::SDKWrapper::SetProviderFactory({});
        world.reset();
    }

    /// A wrapper with a local ads provider answering `mode` and recorded analytics; `configure`
    /// sets its scene fields before it wakes. It has woken and started when this returns.
    Korvane::SDKWrapper* MakeWrapper(pkg::AdsMode mode,
                                     const std::function<void(Korvane::SDKWrapper&)>& configure = {}) {
        Korvane::SDKWrapper::SetProviderFactory([this, mode](eng::World& w) {
            Korvane::SDKProviders providers;
            auto localAds = std::make_unique<pkg::LocalAdsProvider>(w.MainThread(), mode);
            ads = localAds.get();
            providers.ads = std::move(localAds);
            auto recording = std::make_unique<pkg::RecordingAnalytics>();
            analytics = recording.get();
            providers.attribution = std::move(recording);
            return providers;
        });
        return MakeConfiguredWrapper(configure);
    }

    /// A wrapper made by the factory already set.
    Korvane::SDKWrapper* MakeConfiguredWrapper(const std::function<void(Korvane::SDKWrapper&)>& configure = {}) {
        eng::GameObject* object = eng::GameObject::Create("SDKWrapper");
        object->SetActive(false);
        wrapper = object->AddComponent<Korvane::SDKWrapper>();
        if (configure) configure(*wrapper);
        object->SetActive(true);  // wakes
        world->Step(1.f / 60.f);  // starts
        return wrapper;
    }

    /// Names of the analytics events recorded so far.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->Events()) names.push_back(e.name);
        return names;
    }

    std::unique_ptr<eng::World> world;
    Korvane::SDKWrapper* wrapper = nullptr;
    pkg::LocalAdsProvider* ads = nullptr;
    pkg::RecordingAnalytics* analytics = nullptr;
};

using Names = std::vector<std::string>;

}  // namespace KorvaneTest
