#pragma once
#include <memory>
#include <typeinfo>
#include <utility>

#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"

namespace fw {

class Entity;

/// An entity finished showing (queued, never inside ShowEntity).
class ShowEntitySuccessEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 1;

    /// Pooled arguments filled with these values.
    static std::shared_ptr<ShowEntitySuccessEventArgs> Create(Entity* entityIn, const std::type_info* logicTypeIn, float durationSecondsIn, UserData userDataIn) {
        auto e = ReferencePool::Acquire<ShowEntitySuccessEventArgs>();
        e->entity = entityIn;
        e->logicType = logicTypeIn;
        e->durationSeconds = durationSecondsIn;
        e->userData = std::move(userDataIn);
        return e;
    }

    int Id() const override { return EventId; }
    void Clear() override {
        entity = nullptr;
        logicType = nullptr;
        durationSeconds = 0.f;
        userData.reset();
    }

    Entity* entity = nullptr;  ///< the shown entity; valid while it stays shown
    const std::type_info* logicType = nullptr;  ///< the logic component type asked for
    float durationSeconds = 0.f;  ///< real seconds from the request to the show
    UserData userData;
};

}  // namespace fw
