#pragma once
#include "game/flow/ProcedureBase.h"

namespace Korvane {

/// Updatable-resources branch: downloads the version list, then checks the resources.
class ProcedureUpdateVersion final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    std::string_view Name() const override { return "ProcedureUpdateVersion"; }

protected:
    void OnEnter(fw::ProcedureFsm& fsm) override;
    void OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) override;

private:
    bool m_UpdateVersionComplete = false;
};

}  // namespace Korvane
