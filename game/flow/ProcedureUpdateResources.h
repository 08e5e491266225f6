/*
 * Declares the state between the resource download and preloading, which polls a completion flag
 * every frame.
 */
#pragma once
#include "game/flow/ProcedureBase.h"

namespace Korvane {

/// Updatable-resources branch: downloads the resources, then preloads.
class ProcedureUpdateResources final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    std::string_view Name() const override { return "ProcedureUpdateResources"; }

protected:
    void OnEnter(fw::ProcedureFsm& fsm) override;
    void OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) override;

private:
    // Set by the download callback, or at once without a resource component; OnUpdate changes
    // state only after that.
    bool m_UpdateResourcesComplete = false;
    int m_UpdateCount = 0;
    long long m_UpdateTotalZipLength = 0;
    int m_UpdateSuccessCount = 0;
};

}  // namespace Korvane
