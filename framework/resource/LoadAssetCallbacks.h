#pragma once
#include <functional>
#include <string>

#include "framework/base/Referenceable.h"
#include "framework/resource/LoadResourceStatus.h"

namespace eng {
class Asset;
}

namespace fw {

/// What `ResourceComponent::LoadAsset` reports. Every callback may be empty.
struct LoadAssetCallbacks {
    /// The asset arrived; `durationSeconds` is real time since the request. The asset holds
    /// one reference for the caller until `UnloadAsset`.
    std::function<void(const std::string& assetName, eng::Asset* asset, float durationSeconds, const UserData& userData)> success;
    /// The asset could not be loaded; `errorMessage` names the asset and the reason.
    std::function<void(const std::string& assetName, LoadResourceStatus status, const std::string& errorMessage,
                       const UserData& userData)>
        failure;
    /// Progress of the load, 0..1, reported before success.
    std::function<void(const std::string& assetName, float progress, const UserData& userData)> update;
};

}  // namespace fw
