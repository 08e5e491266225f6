#pragma once
#include <string>

#include "packages/sdk/IAdsListener.h"

namespace pkg {

/// Rewarded-video advertising. Events reach the listeners on the main thread, in a later frame
/// than the call that caused them.
class IAdsSdk {
public:
    virtual ~IAdsSdk() = default;
    /// Registers a listener (not owned; remove it before it dies). Adding it twice is ignored.
    virtual void AddListener(IAdsListener* listener) = 0;
    virtual void RemoveListener(IAdsListener* listener) = 0;
    virtual void Initialize(std::string gameId, bool testMode) = 0;
    virtual bool IsReady(std::string placement) = 0;
    virtual void Show(std::string placement) = 0;
};

}  // namespace pkg
