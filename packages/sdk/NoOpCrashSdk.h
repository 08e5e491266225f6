#pragma once
#include <string>

#include "packages/sdk/ICrashSdk.h"

namespace pkg {

/// Local crash reporting: reports nothing. It remembers Init, so IsInitialized answers as a
/// real SDK would, and whether the exception handler was asked for.
class NoOpCrashSdk final : public ICrashSdk {
public:
    void Init(std::string appId) override;
    bool IsInitialized() override { return m_initialized; }
    void EnableExceptionHandler() override { m_handlerEnabled = true; }

    bool HandlerEnabled() const { return m_handlerEnabled; }
    const std::string& AppId() const { return m_appId; }

private:
    std::string m_appId;
    bool m_initialized = false;
    bool m_handlerEnabled = false;
};

}  // namespace pkg
