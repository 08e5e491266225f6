#pragma once

#include "packages/sdk/ISocialSdk.h"

namespace pkg {

/// Local social SDK: does nothing.
class NoOpSocialSdk final : public ISocialSdk {
public:
    void Init() override;
    bool IsInitialized() const { return m_initialized; }

private:
    bool m_initialized = false;
};

}  // namespace pkg
