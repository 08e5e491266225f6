#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"

namespace fw {

/// A data table asset could not be read or a row failed.
class LoadDataTableFailureEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 11;

    /// Pooled arguments filled with these values.
    static std::shared_ptr<LoadDataTableFailureEventArgs> Create(std::string_view dataTableAssetNameIn, std::string_view dataRowTypeNameIn, std::string_view errorMessageIn, UserData userDataIn) {
        auto e = ReferencePool::Acquire<LoadDataTableFailureEventArgs>();
        e->dataTableAssetName.assign(dataTableAssetNameIn);  // keeps the pooled string's capacity
        e->dataRowTypeName.assign(dataRowTypeNameIn);
        e->errorMessage.assign(errorMessageIn);
        e->userData = std::move(userDataIn);
        return e;
    }

    int Id() const override { return EventId; }
    void Clear() override {
        dataTableAssetName.clear();
        dataRowTypeName.clear();
        errorMessage.clear();
        userData.reset();
    }

    std::string dataTableAssetName;
    std::string dataRowTypeName;
    std::string errorMessage;
    UserData userData;
};

}  // namespace fw
