/*
 * Describes a failed attempt to show an entity: which entity was asked for, from which asset and
 * group, with what logic type, and the reason. Create writes every field of a pooled instance and
 * Clear returns them to their defaults, so no detail of one failure leaks into the next.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"

namespace fw {

/// An entity could not be shown.
class ShowEntityFailureEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 2;

    /// Pooled arguments filled with these values.
    static std::shared_ptr<ShowEntityFailureEventArgs> Create(int entityIdIn, const std::type_info* logicTypeIn, std::string_view entityAssetNameIn, std::string_view entityGroupNameIn, std::string_view errorMessageIn, UserData userDataIn) {
        auto e = ReferencePool::Acquire<ShowEntityFailureEventArgs>();
        e->entityId = entityIdIn;
        e->logicType = logicTypeIn;
        e->entityAssetName.assign(entityAssetNameIn);  // keeps the pooled string's capacity
        e->entityGroupName.assign(entityGroupNameIn);
        e->errorMessage.assign(errorMessageIn);
        e->userData = std::move(userDataIn);
        return e;
    }

    int Id() const override { return EventId; }
    void Clear() override {
        entityId = 0;
        logicType = nullptr;
        entityAssetName.clear();
        entityGroupName.clear();
        errorMessage.clear();
        userData.reset();
    }

    int entityId = 0;
    // Not owned: objects yielded by typeid live until the program ends, so the raw pointer cannot
    // dangle. Null after Clear. Compare the pointed-to objects, not the addresses, to test for a
    // type.
    const std::type_info* logicType = nullptr;
    std::string entityAssetName;
    std::string entityGroupName;
    std::string errorMessage;
    UserData userData;
};

}  // namespace fw
