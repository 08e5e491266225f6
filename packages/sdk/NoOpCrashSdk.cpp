/*
 * Stores the app id and marks the SDK initialised, nothing more.
 */
#include "packages/sdk/NoOpCrashSdk.h"

namespace pkg {

void NoOpCrashSdk::Init(std::string appId) {
    m_appId = std::move(appId);
    m_initialized = true;
}

}  // namespace pkg
