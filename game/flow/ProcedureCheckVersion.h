#pragma once
#include "game/flow/ProcedureBase.h"

namespace Korvane {

/// Updatable-resources branch: the version check. This build has no web-request manager, so the
/// check reports its failure and goes on as if the local version were the latest.
class ProcedureCheckVersion final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    std::string_view Name() const override { return "ProcedureCheckVersion"; }

protected:
    void OnEnter(fw::ProcedureFsm& fsm) override;
    void OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) override;

private:
    bool m_CheckVersionComplete = false;
    bool m_NeedUpdateVersion = false;
};

}  // namespace Korvane
