#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"

namespace fw {

/// An entity was hidden (the hide itself is synchronous; this event is queued).
class HideEntityCompleteEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 3;

    /// Pooled arguments filled with these values.
    static std::shared_ptr<HideEntityCompleteEventArgs> Create(int entityIdIn, std::string_view entityAssetNameIn, std::string_view entityGroupNameIn, UserData userDataIn) {
        auto e = ReferencePool::Acquire<HideEntityCompleteEventArgs>();
        e->entityId = entityIdIn;
        e->entityAssetName.assign(entityAssetNameIn);  // keeps the pooled string's capacity
        e->entityGroupName.assign(entityGroupNameIn);
        e->userData = std::move(userDataIn);
        return e;
    }

    int Id() const override { return EventId; }
    void Clear() override {
        entityId = 0;
        entityAssetName.clear();
        entityGroupName.clear();
        userData.reset();
    }

    int entityId = 0;
    std::string entityAssetName;
    std::string entityGroupName;
    UserData userData;
};

}  // namespace fw
