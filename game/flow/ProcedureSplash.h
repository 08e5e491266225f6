#pragma once
#include "game/flow/ProcedureBase.h"

namespace Korvane {

/// Picks the resource path by the resource mode: editor to preload, package to init resources,
/// updatable to the version check. It does not wait.
class ProcedureSplash final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    std::string_view Name() const override { return "ProcedureSplash"; }

protected:
    void OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace Korvane
