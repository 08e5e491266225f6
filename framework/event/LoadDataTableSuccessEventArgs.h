#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/base/ReferencePool.h"
#include "framework/event/EventArgs.h"

namespace fw {

/// A data table asset was read into its table.
class LoadDataTableSuccessEventArgs final : public EventArgs {
public:
    static constexpr int EventId = 10;

    /// Pooled arguments filled with these values.
    static std::shared_ptr<LoadDataTableSuccessEventArgs> Create(std::string_view dataTableAssetNameIn, std::string_view dataRowTypeNameIn, float durationSecondsIn, UserData userDataIn) {
        auto e = ReferencePool::Acquire<LoadDataTableSuccessEventArgs>();
        e->dataTableAssetName.assign(dataTableAssetNameIn);  // keeps the pooled string's capacity
        e->dataRowTypeName.assign(dataRowTypeNameIn);
        e->durationSeconds = durationSecondsIn;
        e->userData = std::move(userDataIn);
        return e;
    }

    int Id() const override { return EventId; }
    void Clear() override {
        dataTableAssetName.clear();
        dataRowTypeName.clear();
        durationSeconds = 0.f;
        userData.reset();
    }

    std::string dataTableAssetName;
    std::string dataRowTypeName;  ///< full row type name ("Korvane.DRChariot")
    float durationSeconds = 0.f;
    UserData userData;
};

}  // namespace fw
