#pragma once
#include "engine/core/Wait.h"

namespace Korvane {

/// An asynchronous resource operation a routine can wait on (`co_await op`): the wait lasts
/// while `IsDone` is false.
class ResourceAsyncOperation : public eng::Awaitable {
public:
    /// Per-step work; nothing in this library's loaders.
    virtual void Update() {}
    bool IsDone() const override = 0;
    /// 0..1.
    virtual float Progress() const = 0;
    bool isDone() const { return IsDone(); }
    float progress() const { return Progress(); }
    virtual void Dispose() {}
};

}  // namespace Korvane
