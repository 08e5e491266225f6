/*
 * Declares the resource check, whose fields carry the answer from the callback to the next update.
 */
#pragma once
#include "game/flow/ProcedureBase.h"

namespace Korvane {

/// Updatable-resources branch: asks which resources need downloading.
class ProcedureCheckResources final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    std::string_view Name() const override { return "ProcedureCheckResources"; }

protected:
    void OnEnter(fw::ProcedureFsm& fsm) override;
    void OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) override;

private:
    // While false, the other fields hold only their reset values and OnUpdate waits.
    bool m_CheckResourcesComplete = false;
    bool m_NeedUpdateResources = false;
    int m_UpdateResourceCount = 0;
    // Compressed size of the pending downloads, not their unpacked size.
    long long m_UpdateResourceTotalZipLength = 0;
};

}  // namespace Korvane
