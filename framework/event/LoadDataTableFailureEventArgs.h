#pragma once
#include <memory>
#include <string>
#include <utility>

#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"

namespace fw {

/// A data table asset could not be read or a row failed.
class LoadDataTableFailureEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 11;

    /// Pooled arguments filled with these values.
    static std::shared_ptr<LoadDataTableFailureEventArgs> Create(std::string dataTableAssetNameIn, std::string dataRowTypeNameIn, std::string errorMessageIn, UserData userDataIn) {
        auto e = ReferencePool::Acquire<LoadDataTableFailureEventArgs>();
        e->dataTableAssetName = std::move(dataTableAssetNameIn);
        e->dataRowTypeName = std::move(dataRowTypeNameIn);
        e->errorMessage = std::move(errorMessageIn);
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
