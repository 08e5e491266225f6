/*
 * Declares the interface through which callers start crash reporting without depending on a
 * concrete SDK.
 */
#pragma once
#include <string>

namespace pkg {

/// Crash reporting.
class ICrashSdk {
public:
    virtual ~ICrashSdk() = default;
    virtual void Init(std::string appId) = 0;
    virtual bool IsInitialized() = 0;
    virtual void EnableExceptionHandler() = 0;
};

}  // namespace pkg
