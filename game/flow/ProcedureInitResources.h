#pragma once
#include "game/flow/ProcedureBase.h"

namespace Korvane {

/// Package mode: asks the resource manager to prepare its resources, then preloads.
class ProcedureInitResources final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    std::string_view Name() const override { return "ProcedureInitResources"; }

protected:
    void OnEnter(fw::ProcedureFsm& fsm) override;
    void OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) override;

private:
    bool m_InitResourcesComplete = false;
};

}  // namespace Korvane
