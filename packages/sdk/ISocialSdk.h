#pragma once

namespace pkg {

/// Social features; the game only initialises it.
class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;
    virtual void Init() = 0;
};

}  // namespace pkg
