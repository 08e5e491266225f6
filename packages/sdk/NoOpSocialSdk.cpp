/*
 * Records that Init was called and does nothing else.
 */
#include "packages/sdk/NoOpSocialSdk.h"

namespace pkg {

void NoOpSocialSdk::Init() { m_initialized = true; }

}  // namespace pkg
