#pragma once
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/core/Ref.h"
#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"

namespace fw {

class EntityLogic;

/// An entity finished showing (queued, never inside ShowEntity).
class ShowEntitySuccessEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 1;

    /// Pooled arguments filled with these values.
    static std::shared_ptr<ShowEntitySuccessEventArgs> Create(int entityIdIn, eng::Ref<EntityLogic> logicIn, const std::type_info* logicTypeIn, float durationSecondsIn, UserData userDataIn) {
        auto e = ReferencePool::Acquire<ShowEntitySuccessEventArgs>();
        e->entityId = entityIdIn;
        e->logic = logicIn;
        e->logicType = logicTypeIn;
        e->durationSeconds = durationSecondsIn;
        e->userData = std::move(userDataIn);
        return e;
    }

    int Id() const override { return EventId; }
    void Clear() override {
        entityId = 0;
        logic.Reset();
        logicType = nullptr;
        durationSeconds = 0.f;
        userData.reset();
    }

    int entityId = 0;
    /// The shown entity's logic (its entity: `logic->GetEntity()`); reads empty once the
    /// instance is destroyed, so a handler may keep it across frames.
    eng::Ref<EntityLogic> logic;
    const std::type_info* logicType = nullptr;  ///< the logic component type asked for
    float durationSeconds = 0.f;  ///< real seconds from the request to the show
    UserData userData;
};

}  // namespace fw
